// The level list: play order and skip list, with names that can never lead out of the levels folder.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "game/level/LevelList.h"
#include "support/TempFolder.h"

namespace {

// The second argument is not opened as a file: the text comes from the first, and the name only
// starts the error lines. The skip list is written as 1, 0 and expected back as 1, 0, so the
// parser must keep the written order and not sort it.
TEST(LevelListTest, ReadsTheOrderAndTheSkipList) {
    const LevelListResult result =
        ParseLevelList(R"({"format": 1, "levels": ["a.json", "b-2.json", "c_3.json"], "skip": [1, 0]})", "levels.json");
    // This has to be an ASSERT, because the next lines dereference result.list, which a refused
    // text need not fill.
    ASSERT_TRUE(result.ok()) << ::testing::PrintToString(result.errors);
    EXPECT_EQ(result.list->levels, (std::vector<std::string>{"a.json", "b-2.json", "c_3.json"}));
    EXPECT_EQ(result.list->skip, (std::vector<int>{1, 0}));
}

// A missing "skip" key gives an empty vector, while a missing "format" key is an error (the
// NoFormat case below).
TEST(LevelListTest, TheSkipListIsOptional) {
    const LevelListResult result = ParseLevelList(R"({"format": 1, "levels": ["a.json"]})", "levels.json");
    ASSERT_TRUE(result.ok());
    EXPECT_TRUE(result.list->skip.empty());
}

// The name becomes part of the test's name, so it must be unique and hold only letters, digits and
// underscores. The lines are the complete error list expected, not samples from it.
struct ListCase {
    const char* name;
    const char* text;
    std::vector<std::string> lines;
};

class BrokenList : public ::testing::TestWithParam<ListCase> {};

TEST_P(BrokenList, IsRefusedWithItsLines) {
    const LevelListResult result = ParseLevelList(GetParam().text, "levels.json");
    EXPECT_FALSE(result.ok());
    // The whole vector is compared, so a second error raised by the same mistake fails the case as
    // surely as a missing one.
    EXPECT_EQ(result.errors, GetParam().lines);
}

// Each text has one mistake and so one line. Places are JSON pointers counted from 0: in
// ["a.json", "a.json"] the repeat is /levels/1. With two levels the valid indexes are 0 and 1, so
// 2 and -1 are out of range, while 1 is in range but refused as the last level.
INSTANTIATE_TEST_SUITE_P(
    Kinds, BrokenList,
    ::testing::Values(
        ListCase{"PathOutOfTheFolder", R"({"format": 1, "levels": ["../secret.json"]})",
                 {"levels.json: /levels/0: \"../secret.json\" is not a plain level file name (letters, digits, '-', "
                  "'_', then .json)"}},
        ListCase{"AbsolutePath", R"({"format": 1, "levels": ["/etc/passwd.json"]})",
                 {"levels.json: /levels/0: \"/etc/passwd.json\" is not a plain level file name (letters, digits, "
                  "'-', '_', then .json)"}},
        ListCase{"NotJson", R"({"format": 1, "levels": ["a.txt"]})",
                 {"levels.json: /levels/0: \"a.txt\" is not a plain level file name (letters, digits, '-', '_', "
                  "then .json)"}},
        ListCase{"ListedTwice", R"({"format": 1, "levels": ["a.json", "a.json"]})",
                 {"levels.json: /levels/1: \"a.json\" is listed twice"}},
        ListCase{"Empty", R"({"format": 1, "levels": []})",
                 {"levels.json: /levels: expected an array of 1 to 1000 file names"}},
        ListCase{"SkipOutOfRange", R"({"format": 1, "levels": ["a.json", "b.json"], "skip": [2]})",
                 {"levels.json: /skip/0: level index 2 is out of range [0, 1]"}},
        ListCase{"SkipNegative", R"({"format": 1, "levels": ["a.json", "b.json"], "skip": [-1]})",
                 {"levels.json: /skip/0: level index -1 is out of range [0, 1]"}},
        ListCase{"SkipTheLastLevel", R"({"format": 1, "levels": ["a.json", "b.json"], "skip": [1]})",
                 {"levels.json: /skip/0: the last level cannot be skipped (the skip would step past the end of the "
                  "list)"}},
        ListCase{"SkipTwice", R"({"format": 1, "levels": ["a.json", "b.json", "c.json"], "skip": [0, 0]})",
                 {"levels.json: /skip/1: level index 0 is listed twice"}},
        ListCase{"UnknownKey", R"({"format": 1, "levels": ["a.json"], "order": 1})", {"levels.json: /order: unknown key"}},
        ListCase{"NumberTooLargeForADouble", R"({"format": 1, "levels": ["a.json"], "skip": [1e999]})",
                 {"levels.json: /: not valid JSON: number overflow parsing '1e999'"}},
        ListCase{"SkipGivenTwice", R"({"format": 1, "levels": ["a.json", "b.json"], "skip": [0], "skip": []})",
                 {"levels.json: /skip: key given twice in one object"}},
        ListCase{"NoFormat", R"({"levels": ["a.json"]})", {"levels.json: /format: missing required key"}}),
    [](const auto& testCase) { return std::string(testCase.param.name); });



// The kind of file must be checked before reading: opening a fifo for reading blocks until a
// writer comes, and /dev/zero never ends, so a loader that read first would hang here instead of
// failing.
TEST(LevelListFileTest, AListThatIsNotARegularFileOrTooLargeIsOneLineAndNeverRead) {
    namespace fs = std::filesystem;
    struct Case {
        const char* name;
        std::function<void(const fs::path&)> make;
        const char* reason;
    };
    // The large file is 2 << 20 = 2097152 spaces, twice the limit of 1048576 bytes.
    const std::vector<Case> cases = {
        {"a fifo", [](const fs::path& f) { ASSERT_EQ(::mkfifo(f.c_str(), 0600), 0); },
         "cannot read the file: it is not a regular file"},
        {"a link to /dev/zero", [](const fs::path& f) { fs::create_symlink("/dev/zero", f); },
         "cannot read the file: it is not a regular file"},
        {"a folder", [](const fs::path& f) { fs::create_directories(f); },
         "cannot read the file: it is not a regular file"},
        {"too large", [](const fs::path& f) { std::ofstream(f) << std::string(2u << 20, ' '); },
         "the file is larger than 1048576 bytes"},
    };
    const test_support::TempFolder folder("list");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case makes its own levels.json, and mkfifo and create_symlink fail on a name that
        // exists, so the folder is emptied first. For the link, remove_all deletes the link and
        // not its target.
        fs::remove_all(folder);
        fs::create_directories(folder);
        c.make(folder / "levels.json");
        const LevelListResult result = LoadLevelList(folder);
        EXPECT_FALSE(result.ok());
        // The loader is given the folder and adds the file name itself. The lone "/" is the
        // pointer to the document's root, used because no single value is at fault.
        EXPECT_EQ(result.errors, std::vector<std::string>{(folder / "levels.json").string() + ": /: " + c.reason});
    }
}

}  // namespace
