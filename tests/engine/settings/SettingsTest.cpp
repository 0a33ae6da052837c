/*
 * Runs the settings store against real folders, mostly by changing values in one instance and
 * reading them through another or straight from the file. Three kinds of trouble are kept apart:
 * bad content is moved aside with a warning and saving goes on, a file that can't be read is left
 * alone with an error, and a folder that can't be used leaves the store in memory. Forked children
 * cover two games on one folder and a writer killed in the middle of its work. Log captures are
 * created before the store they watch, because opening it already logs.
 */
#include "engine/settings/Settings.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <functional>
#include <climits>
#include <cstdlib>
#include <fstream>
#include <map>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "engine/log/LogCapture.h"
#include "engine/settings/DurableFile.h"
#include "support/TempFolder.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Returns an empty string for a file that can't be opened, so a missing file and an empty one look
// alike here.
std::string ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

void WriteBytes(const fs::path& path, const std::string& bytes) {
    // The temporary stream closes at the end of this statement, so the bytes are in the file
    // before the next line opens a store on it.
    std::ofstream(path, std::ios::binary) << bytes;
}

std::vector<std::string> NamesIn(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
    // Directory iteration has no fixed order, so the names are sorted to make comparisons stable.
    std::sort(names.begin(), names.end());
    return names;
}

// Finds the kept copies of bad files by their name prefix; whatever follows the prefix is left
// open.
std::vector<fs::path> AsideFiles(const fs::path& folder) {
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.path().filename().string().starts_with("settings.json.corrupt-")) found.push_back(entry.path());
    std::sort(found.begin(), found.end());
    return found;
}

// Sets or clears environment variables for one test and puts the old values back.
class ScopedEnvironment {
public:
    void Set(const char* name, const char* value) {
        // The old value must be recorded before it is overwritten. A null value clears the
        // variable.
        Remember(name);
        if (value) {
            ::setenv(name, value, 1);
        } else {
            ::unsetenv(name);
        }
    }
    ~ScopedEnvironment() {
        for (const auto& [name, value] : saved_) {
            if (value) {
                ::setenv(name.c_str(), value->c_str(), 1);
            } else {
                ::unsetenv(name.c_str());
            }
        }
    }

private:
    void Remember(const char* name) {
        // Only the first call for a name records anything; a second Set would otherwise save the
        // test's own value as the old one.
        if (saved_.count(name)) return;
        const char* old = std::getenv(name);
        // An unset variable is stored as nullopt, which keeps it apart from one set to an empty
        // string, so the destructor knows whether to set or unset.
        saved_[name] = old ? std::optional<std::string>(old) : std::nullopt;
    }
    std::map<std::string, std::optional<std::string>> saved_;
};

class SettingsTest : public ::testing::Test {
protected:
    // The process-wide store outlives a single test. It is dropped here, while root_ still exists,
    // so the next test doesn't inherit a store on a deleted folder.
    void TearDown() override { Settings::Uninstall(); }
    const test_support::TempFolder root_{"settings"};
};

TEST_F(SettingsTest, ValuesSurviveIntoANewInstance) {
    const std::vector<std::pair<std::string, int>> cases = {
        {"LevelIndex", 3}, {"LevelIndexPlayed", 17}, {"audioON", 0}, {"low", INT_MIN}, {"high", INT_MAX}, {"neg", -42}};
    {
        Settings settings(root_);
        ASSERT_TRUE(settings.saving());
        // Nothing calls Save(): changes are expected to reach the disk on their own.
        for (const auto& [key, value] : cases) settings.SetInt(key, value);
    }
    Settings reopened(root_);
    for (const auto& [key, value] : cases) {
        EXPECT_TRUE(reopened.HasKey(key)) << key;
        EXPECT_EQ(reopened.GetInt(key), value) << key;
    }
    // The exact listing also shows that no temp file stays behind.
    EXPECT_EQ(NamesIn(root_), std::vector<std::string>{"settings.json"});
}

TEST_F(SettingsTest, AMissingKeyReadsAsZeroOrTheGivenDefault) {
    Settings settings(root_);
    EXPECT_FALSE(settings.HasKey("vibrationON"));
    EXPECT_EQ(settings.GetInt("vibrationON"), 0);
    EXPECT_EQ(settings.GetInt("vibrationON", 1), 1);
    // A stored 0 is a real value and must win over the caller's default of 1.
    settings.SetInt("vibrationON", 0);
    EXPECT_EQ(settings.GetInt("vibrationON", 1), 0);
}

TEST_F(SettingsTest, DeletionsAreSavedToo) {
    {
        Settings settings(root_);
        settings.SetInt("a", 1);
        settings.SetInt("b", 2);
        settings.SetInt("c", 3);
        settings.DeleteKey("b");
        // Deleting a key that isn't there has no effect and must not disturb the others.
        settings.DeleteKey("never there");
    }
    {
        Settings settings(root_);
        EXPECT_TRUE(settings.HasKey("a"));
        EXPECT_FALSE(settings.HasKey("b"));
        EXPECT_TRUE(settings.HasKey("c"));
        settings.DeleteAll();
        EXPECT_FALSE(settings.HasKey("a"));
    }
    // A third instance sees the empty store, so DeleteAll was saved and did not just clear memory.
    Settings settings(root_);
    EXPECT_TRUE(settings.values().empty());
}

// Keys are only ever text inside the JSON file, so none may lead to a file or folder of its own.
// The nul key passes its length of 8, as the literal would otherwise be cut after three
// characters.
TEST_F(SettingsTest, KeysThatLookLikePathsOrHoldOddCharactersStayKeys) {
    const std::vector<std::string> keys = {"a/b", "../../escape", "/etc/passwd", "..", "quote\"inside", "back\\slash",
                                           "new\nline", "Ünïcødé ✓ 🎲", std::string("nul\0byte", 8), "", "{}"};
    // None of these folders exists yet, so opening the store has to create the parents as well.
    const fs::path folder = root_ / "a" / "b" / "store";
    {
        Settings settings(folder);
        for (size_t i = 0; i < keys.size(); ++i) settings.SetInt(keys[i], static_cast<int>(i) + 100);
    }
    Settings reopened(folder);
    EXPECT_EQ(reopened.values().size(), keys.size());
    // The values start at 100 and the default is -1, so a lost key can't pass for a stored one.
    for (size_t i = 0; i < keys.size(); ++i) EXPECT_EQ(reopened.GetInt(keys[i], -1), static_cast<int>(i) + 100) << keys[i];
    // The only file anywhere under the test's folder is the store itself.
    std::vector<fs::path> files;
    for (const auto& entry : fs::recursive_directory_iterator(root_))
        if (!entry.is_directory()) files.push_back(entry.path());
    EXPECT_EQ(files, std::vector<fs::path>{folder / "settings.json"});
}

TEST_F(SettingsTest, AKeyThatIsNotUtf8WorksForTheRunButIsNotSaved) {
    const std::string badKey = "bad\xff\xfekey";
    {
        LogCapture capture;
        Settings settings(root_);
        settings.SetInt(badKey, 5);
        // Setting the same bad key twice must still give only one warning.
        settings.SetInt(badKey, 6);
        // This save runs while the bad key sits in memory, so it has to leave that key out and
        // still succeed.
        settings.SetInt("good", 1);
        EXPECT_EQ(settings.GetInt(badKey), 6);
        EXPECT_EQ(capture.Count(LogLevel::Warning), 1);
        EXPECT_EQ(capture.Count(LogLevel::Error), 0);
        EXPECT_TRUE(settings.saving());
    }
    Settings reopened(root_);
    EXPECT_FALSE(reopened.HasKey(badKey));
    EXPECT_EQ(reopened.GetInt("good"), 1);
}

TEST_F(SettingsTest, AnUnusableFileIsKeptAsideWithOneWarningAndTheStoreStartsEmpty) {
    struct Case {
        const char* name;
        std::string bytes;
        const char* reason;
    };
    // The first three texts don't parse at all. The last three are valid JSON, but their top level
    // isn't an object, which gives a different reason.
    const std::vector<Case> cases = {
        {"not json", "this is not json", "is not valid JSON"},
        {"cut short", "{\"LevelIndex\": 4,", "is not valid JSON"},
        {"empty file", "", "is not valid JSON"},
        {"array", "[1, 2, 3]", "is not a JSON object"},
        {"number", "42", "is not a JSON object"},
        {"null", "null", "is not a JSON object"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path folder = root_ / "case";
        fs::create_directories(folder);
        const fs::path file = folder / "settings.json";
        WriteBytes(file, c.bytes);

        LogCapture capture;
        Settings settings(folder);
        EXPECT_TRUE(settings.values().empty());
        EXPECT_TRUE(settings.saving());
        ASSERT_EQ(capture.Count(LogLevel::Warning), 1);
        EXPECT_EQ(capture.Count(LogLevel::Error), 0);
        EXPECT_TRUE(capture.Contains(LogLevel::Warning, file.string()));
        EXPECT_TRUE(capture.Contains(LogLevel::Warning, c.reason));

        const std::vector<fs::path> aside = AsideFiles(folder);
        ASSERT_EQ(aside.size(), 1u);
        // The warning names both the original file and the place where its copy went, so a player
        // can find it.
        EXPECT_TRUE(capture.Contains(LogLevel::Warning, aside[0].string()));
        EXPECT_EQ(ReadBytes(aside[0]), c.bytes);
        // The bad file is moved, not copied, and no new one appears until the first change is
        // saved.
        EXPECT_FALSE(fs::exists(file));

        // The game goes on saving, and the kept copy is left alone.
        settings.SetInt("LevelIndex", 1);
        // The first store is still open here, so a second instance reading 1 shows that SetInt had
        // written the file before it returned.
        EXPECT_EQ(Settings(folder).GetInt("LevelIndex"), 1);
        EXPECT_EQ(ReadBytes(aside[0]), c.bytes);
        EXPECT_EQ(capture.Count(LogLevel::Warning), 1);
        // Every case uses the same folder, and a leftover copy would make the next case count two.
        fs::remove_all(folder);
    }
}

// Content that can't be read may still be good, so the file must be neither moved nor overwritten.
// The store then works in memory only and says so with one error instead of a warning.
TEST_F(SettingsTest, AFileThatIsThereButCannotBeReadIsLeftAsItIsAndTheGameRunsInMemory) {
    struct Case {
        const char* name;
        std::function<void(const fs::path& file)> make;
        // These failures are injected because permission bits don't stop a root user and a real
        // disk error can't be made on demand.
        int injectedError;  // 0: none
        const char* reason;
    };
    // The kind of file has to be checked before reading: opening a fifo normally waits for a
    // writer, and /dev/zero never ends.
    const std::vector<Case> cases = {
        {"permission denied", [](const fs::path& f) { WriteBytes(f, "{\"LevelIndex\": 7}"); }, EACCES,
         "Permission denied"},
        {"i/o error", [](const fs::path& f) { WriteBytes(f, "{\"LevelIndex\": 7}"); }, EIO, "Input/output error"},
        {"a folder", [](const fs::path& f) { fs::create_directories(f / "inner"); }, 0, "not a regular file"},
        {"a fifo", [](const fs::path& f) { ASSERT_EQ(::mkfifo(f.c_str(), 0600), 0); }, 0, "not a regular file"},
        {"a link to /dev/zero", [](const fs::path& f) { fs::create_symlink("/dev/zero", f); }, 0,
         "not a regular file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path folder = root_ / "case";
        fs::create_directories(folder);
        const fs::path file = folder / "settings.json";
        c.make(file);
        // symlink_status looks at the link itself, so replacing the link with a regular file would
        // show up as a changed type.
        const auto typeBefore = fs::symlink_status(file).type();
        {
            LogCapture capture;
            std::optional<durable::ScopedReadFailure> failure;
            if (c.injectedError != 0) failure.emplace(c.injectedError);
            Settings settings(folder);
            // The failure covers only the opening read. The store must stay in memory even though
            // the file could be read again from here on.
            failure.reset();
            EXPECT_FALSE(settings.saving());
            EXPECT_TRUE(settings.values().empty());
            settings.SetInt("LevelIndex", 1);
            EXPECT_EQ(settings.GetInt("LevelIndex"), 1);
            EXPECT_EQ(capture.Count(LogLevel::Error), 1);
            EXPECT_EQ(capture.Count(LogLevel::Warning), 0);
            EXPECT_TRUE(capture.Contains(LogLevel::Error, file.string()));
            EXPECT_TRUE(capture.Contains(LogLevel::Error, c.reason));
        }
        EXPECT_EQ(fs::symlink_status(file).type(), typeBefore);
        // Only the injected cases have a regular file to compare; reading the fifo here would
        // block.
        if (c.injectedError != 0) {
            EXPECT_EQ(ReadBytes(file), "{\"LevelIndex\": 7}");
        }
        EXPECT_TRUE(AsideFiles(folder).empty());
        EXPECT_EQ(NamesIn(folder), std::vector<std::string>{"settings.json"});
        fs::remove_all(folder);
    }
}

TEST_F(SettingsTest, AHugeOrBadlyBrokenFileIsKeptAsideWithAShortWarning) {
    struct Case {
        const char* name;
        std::string bytes;
        const char* reason;
    };
    // The first text is 3 << 20 = 3145728 bytes of opening braces, turned away for its size. The
    // second is small enough to be parsed but ends inside a half-megabyte string.
    const std::vector<Case> cases = {
        {"over the size cap", std::string(3u << 20, '{'), "is larger than"},
        {"one long broken token", "{\"LevelIndex\": \"" + std::string(500000, 'a'), "is not valid JSON"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteBytes(root_ / "settings.json", c.bytes);
        LogCapture capture;
        Settings settings(root_);
        EXPECT_TRUE(settings.saving());
        ASSERT_EQ(capture.Count(LogLevel::Warning), 1);
        EXPECT_TRUE(capture.Contains(LogLevel::Warning, c.reason));
        // A parser message can quote the token it failed on, so the text has to be cut before it
        // is logged.
        EXPECT_LT(capture.lines()[0].text.size(), 1000u);
        const std::vector<fs::path> aside = AsideFiles(root_);
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_EQ(fs::file_size(aside[0]), c.bytes.size());
        fs::remove(aside[0]);
    }
}

TEST_F(SettingsTest, ASecondCorruptFileNeverOverwritesTheFirstKeptCopy) {
    // Both bad files are moved aside in quick succession, so the kept names have to differ even
    // for starts that close together.
    WriteBytes(root_ / "settings.json", "first broken");
    { Settings settings(root_); }
    WriteBytes(root_ / "settings.json", "second broken");
    { Settings settings(root_); }
    const std::vector<fs::path> aside = AsideFiles(root_);
    ASSERT_EQ(aside.size(), 2u);
    std::vector<std::string> contents = {ReadBytes(aside[0]), ReadBytes(aside[1])};
    // The order of the two names says nothing certain about which came first, so the contents are
    // compared sorted.
    std::sort(contents.begin(), contents.end());
    EXPECT_EQ(contents, (std::vector<std::string>{"first broken", "second broken"}));
}

TEST_F(SettingsTest, ValuesThatAreNotIntegersAreDroppedByNameAndTheGoodKeysKept) {
    // The numbers sit at the edges of int: 2147483647 is kept, while -2147483649 is one below the
    // smallest int and is dropped instead of being clamped.
    const std::string original =
        R"({"LevelIndex": 4, "text": "x", "fraction": 2.5, "flag": true, "huge": 99999999999, "list": [1],
            "audioON": -1, "tooSmall": -2147483649, "max": 2147483647})";
    WriteBytes(root_ / "settings.json", original);
    {
        LogCapture capture;
        Settings settings(root_);
        EXPECT_EQ(settings.GetInt("LevelIndex"), 4);
        EXPECT_EQ(settings.GetInt("audioON"), -1);
        EXPECT_EQ(settings.GetInt("max"), INT_MAX);
        for (const char* bad : {"text", "fraction", "flag", "huge", "list", "tooSmall"}) {
            EXPECT_FALSE(settings.HasKey(bad)) << bad;
            // One warning lists all the dropped keys, each in quotes, rather than one line per
            // key.
            EXPECT_TRUE(capture.Contains(LogLevel::Warning, std::string("\"") + bad + "\"")) << bad;
        }
        EXPECT_EQ(capture.Count(LogLevel::Warning), 1);
        EXPECT_EQ(capture.Count(LogLevel::Error), 0);
    }
    const std::vector<fs::path> aside = AsideFiles(root_);
    ASSERT_EQ(aside.size(), 1u);
    // The whole original is kept, good keys included, because the cleaned file no longer holds the
    // dropped values.
    EXPECT_EQ(ReadBytes(aside[0]), original);

    // The cleaned file is already on disk: the next start is quiet and has the good keys.
    LogCapture capture;
    Settings reopened(root_);
    // LevelIndex, audioON and max are left of the nine keys.
    EXPECT_EQ(reopened.values().size(), 3u);
    EXPECT_EQ(reopened.GetInt("LevelIndex"), 4);
    EXPECT_TRUE(capture.lines().empty());
}

TEST_F(SettingsTest, AValueNoJsonReaderTakesCostsOnlyItsOwnKey) {
    const std::string original = "{\"LevelIndex\": 4, \"big\": 1e400, \"small\": -1e400, \"text\": \"\xff\", "
                                 "\"k\xff\": 1, \"half\": \"\\ud800\", \"list\": [1e999], \"audioON\": 0}";
    WriteBytes(root_ / "settings.json", original);
    {
        LogCapture capture;
        Settings settings(root_);
        EXPECT_EQ(settings.values(), (SettingsValues{{"LevelIndex", 4}, {"audioON", 0}}));
        EXPECT_EQ(capture.Count(LogLevel::Warning), 1);
        EXPECT_EQ(capture.Count(LogLevel::Error), 0);
        // The last name has no closing quote because a bad byte follows the k, and how the log
        // shows that byte isn't fixed here.
        for (const char* bad : {"\"big\"", "\"small\"", "\"text\"", "\"half\"", "\"list\"", "\"k"})
            EXPECT_TRUE(capture.Contains(LogLevel::Warning, bad)) << bad;
    }
    const std::vector<fs::path> aside = AsideFiles(root_);
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(ReadBytes(aside[0]), original);
    EXPECT_EQ(Settings(root_).GetInt("LevelIndex"), 4);
}

TEST_F(SettingsTest, ALinkedSettingsFileStaysALinkAndSavesReachTheFileItNames) {
    const fs::path elsewhere = root_ / "elsewhere";
    const fs::path folder = root_ / "data";
    fs::create_directories(elsewhere);
    fs::create_directories(folder);
    WriteBytes(elsewhere / "real.json", "{\"LevelIndex\": 3}");
    // A relative link is resolved from the folder that holds it, so this one leads from data to
    // elsewhere/real.json.
    fs::create_symlink("../elsewhere/real.json", folder / "settings.json");
    {
        Settings settings(folder);
        EXPECT_EQ(settings.GetInt("LevelIndex"), 3);
        // Renaming a new file over the link would turn it into a regular file and leave the real
        // one at 3, so the save has to follow the link first.
        settings.SetInt("LevelIndex", 4);
    }
    EXPECT_TRUE(fs::is_symlink(folder / "settings.json"));
    EXPECT_EQ(ParseSettings(ReadBytes(elsewhere / "real.json")).values, (SettingsValues{{"LevelIndex", 4}}));
    // No temp file or kept copy may be left beside the real file either.
    EXPECT_EQ(NamesIn(elsewhere), std::vector<std::string>{"real.json"});
    EXPECT_EQ(Settings(folder).GetInt("LevelIndex"), 4);
}

TEST_F(SettingsTest, ASecondGameOnTheSameFolderPlaysInMemoryWithOneWarningAndTheFirstKeepsSaving) {
    { Settings(root_).SetInt("LevelIndex", 2); }
    // The pipes put the two processes in step: the child reports that it holds the folder, and the
    // parent tells it when to save.
    int toChild[2], toParent[2];
    ASSERT_EQ(::pipe(toChild), 0);
    ASSERT_EQ(::pipe(toParent), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // The child leaves only through _exit, so it never returns into the test runner or destroys
    // its copies of the parent's objects. The death signal set below ends it if the parent dies
    // first.
    if (child == 0) {
        // The first game: holds the folder, and saves once the second one has started.
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        Settings first(root_);
        char byte = first.saving() ? 'y' : 'n';
        // Exit code 3 means that a pipe failed, and 4 that the first game had stopped saving.
        if (::write(toParent[1], &byte, 1) != 1) ::_exit(3);
        if (::read(toChild[0], &byte, 1) != 1) ::_exit(3);
        first.SetInt("LevelIndex", 5);
        ::_exit(first.saving() ? 0 : 4);
    }
    char ready = 0;
    // Blocks until the child has opened its store, so the second one below is sure to come later.
    ASSERT_EQ(::read(toParent[0], &ready, 1), 1);
    EXPECT_EQ(ready, 'y');
    {
        LogCapture capture;
        Settings second(root_);
        EXPECT_FALSE(second.saving());
        // The second game still reads what was saved; only its own changes stay in memory.
        EXPECT_EQ(second.GetInt("LevelIndex"), 2);
        EXPECT_EQ(capture.Count(LogLevel::Warning), 1);
        EXPECT_EQ(capture.Count(LogLevel::Error), 0);
        EXPECT_TRUE(capture.Contains(LogLevel::Warning, root_.path().string()));
        // This 9 must never reach the disk: the file has to end with the child's 5.
        second.SetInt("LevelIndex", 9);
        const char go = 'g';
        // The child saves only after this byte, so its write happens while the second store is
        // open and has a change of its own.
        ASSERT_EQ(::write(toChild[1], &go, 1), 1);
        int status = 0;
        // Waiting for the exit makes sure that the child's save is finished and its hold on the
        // folder is gone before either is checked.
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 0);
    }
    for (int fd : {toChild[0], toChild[1], toParent[0], toParent[1]}) ::close(fd);
    EXPECT_EQ(ParseSettings(ReadBytes(root_ / "settings.json")).values, (SettingsValues{{"LevelIndex", 5}}));
    // With the first game gone, the folder is free again.
    Settings third(root_);
    EXPECT_TRUE(third.saving());
    EXPECT_EQ(third.GetInt("LevelIndex"), 5);
}

TEST_F(SettingsTest, AFolderThatCannotBeWrittenGivesOneErrorAndTheGameGoesOnInMemory) {
    const fs::path regularFile = root_ / "plain-file";
    WriteBytes(regularFile, "x");
    // Creating the folder fails in three ways: below a device, below a regular file, and where the
    // folder itself is a regular file.
    const std::vector<fs::path> folders = {"/dev/null/x", regularFile / "sub", regularFile};
    for (const fs::path& folder : folders) {
        SCOPED_TRACE(folder.string());
        LogCapture capture;
        Settings settings(folder);
        EXPECT_FALSE(settings.saving());
        // Later changes and an explicit Save() must not repeat the error given on opening.
        for (int i = 0; i < 5; ++i) settings.SetInt("counter", i);
        settings.DeleteKey("counter");
        settings.SetInt("LevelIndex", 2);
        settings.Save();
        EXPECT_EQ(settings.GetInt("LevelIndex"), 2);
        EXPECT_EQ(capture.Count(LogLevel::Error), 1);
        EXPECT_TRUE(capture.Contains(LogLevel::Error, folder.string()));
        // The plain file in the way must be neither replaced nor written to.
        EXPECT_EQ(ReadBytes(regularFile), "x");
    }
}

TEST_F(SettingsTest, AWriteThatFailsLaterGivesOneErrorAndKeepsTheLastSavedFile) {
    Settings settings(root_);
    settings.SetInt("LevelIndex", 1);
    // A folder where the temp file must go makes every later write fail.
    fs::create_directories(root_ / "settings.json.tmp" / "blocker");
    LogCapture capture;
    for (int i = 2; i < 6; ++i) settings.SetInt("LevelIndex", i);
    // Memory keeps the newest value although four saves in a row could not be made.
    EXPECT_EQ(settings.GetInt("LevelIndex"), 5);
    EXPECT_FALSE(settings.saving());
    EXPECT_EQ(capture.Count(LogLevel::Error), 1);
    EXPECT_TRUE(capture.Contains(LogLevel::Error, root_.path().string()));
    fs::remove_all(root_ / "settings.json.tmp");
    // The file still says 1 because a write goes to the temp file first and never gets as far as
    // replacing the good one.
    EXPECT_EQ(Settings(root_).GetInt("LevelIndex"), 1);
}

TEST_F(SettingsTest, ALeftoverTempFileIsRemovedOnOpen) {
    {
        Settings settings(root_);
        settings.SetInt("LevelIndex", 9);
    }
    // The text is cut short, as an interrupted write would leave it. It must be thrown away
    // without being read and without a log line, since the real file still holds 9.
    WriteBytes(root_ / "settings.json.tmp", "{\"LevelIndex\": 1");
    LogCapture capture;
    Settings settings(root_);
    EXPECT_EQ(settings.GetInt("LevelIndex"), 9);
    EXPECT_EQ(NamesIn(root_), std::vector<std::string>{"settings.json"});
    EXPECT_TRUE(capture.lines().empty());
}

TEST_F(SettingsTest, TheDataDirVariableWinsAndItsFolderIsCreatedWithParents) {
    ScopedEnvironment environment;
    const fs::path folder = root_ / "deep" / "er" / "data";
    environment.Set("TILELEAP_DATA_DIR", folder.c_str());
    // This folder is set as well, so that its absence at the end proves that the first variable
    // won.
    environment.Set("XDG_DATA_HOME", (root_ / "xdg").c_str());
    Settings settings = Settings::Open();
    EXPECT_TRUE(fs::is_directory(folder));
    EXPECT_EQ(settings.folder(), folder);
    settings.SetInt("LevelIndex", 2);
    EXPECT_TRUE(fs::exists(folder / "settings.json"));
    EXPECT_FALSE(fs::exists(root_ / "xdg"));
}

TEST_F(SettingsTest, WithoutTheVariableTheStoreLivesInThePlatformDataFolder) {
    ScopedEnvironment environment;
    environment.Set("TILELEAP_DATA_DIR", nullptr);
    environment.Set("XDG_DATA_HOME", (root_ / "xdg").c_str());
    Settings settings = Settings::Open();
    ASSERT_TRUE(settings.saving());
    // The canonical forms are compared, so a trailing slash or a linked temp folder doesn't make
    // equal places look different.
    EXPECT_EQ(fs::weakly_canonical(settings.folder()), fs::weakly_canonical(root_ / "xdg" / "Korvane" / "Tileleap"));
    settings.SetInt("LevelIndex", 2);
    EXPECT_TRUE(fs::exists(root_ / "xdg" / "Korvane" / "Tileleap" / "settings.json"));
}

TEST_F(SettingsTest, AnEmptyXdgDataHomeCountsAsUnset) {
    ScopedEnvironment environment;
    environment.Set("TILELEAP_DATA_DIR", nullptr);
    // The XDG rules treat an empty value like a missing one. Taken literally, it would lead to a
    // path without a base folder.
    environment.Set("XDG_DATA_HOME", "");
    environment.Set("HOME", (root_ / "home").c_str());
    Settings settings = Settings::Open();
    ASSERT_TRUE(settings.saving());
    EXPECT_EQ(fs::weakly_canonical(settings.folder()),
              fs::weakly_canonical(root_ / "home" / ".local" / "share" / "Korvane" / "Tileleap"));
}

TEST_F(SettingsTest, WithNoDataFolderAtAllTheStoreRunsInMemoryWithOneWarning) {
    ScopedEnvironment environment;
    environment.Set("TILELEAP_DATA_DIR", nullptr);
    environment.Set("XDG_DATA_HOME", nullptr);
    environment.Set("HOME", nullptr);
    // Having nowhere to save is a warning, not an error, and it names the variable that would fix
    // it.
    LogCapture capture;
    Settings settings = Settings::Open();
    EXPECT_FALSE(settings.saving());
    settings.SetInt("LevelIndex", 3);
    EXPECT_EQ(settings.GetInt("LevelIndex"), 3);
    EXPECT_EQ(capture.Count(LogLevel::Warning), 1);
    EXPECT_EQ(capture.Count(LogLevel::Error), 0);
    EXPECT_TRUE(capture.Contains("TILELEAP_DATA_DIR"));
}

TEST_F(SettingsTest, TheProcessWideStoreOpensOnFirstUseOrTakesAnInstalledOne) {
    ScopedEnvironment environment;
    environment.Set("TILELEAP_DATA_DIR", (root_ / "opened").c_str());
    // A store that is already open would ignore the variable set above, so it is dropped to make
    // the next Get() open a new one.
    Settings::Uninstall();
    Settings::Get().SetInt("LevelIndex", 5);
    EXPECT_EQ(Settings(root_ / "opened").GetInt("LevelIndex"), 5);

    // Install returns the store it put in place of the open one, and from then on Get() hands that
    // one out without looking at the variable again.
    Settings::Install(Settings(root_ / "installed")).SetInt("LevelIndex", 6);
    EXPECT_EQ(Settings::Get().GetInt("LevelIndex"), 6);
    EXPECT_EQ(Settings::Get().folder(), root_ / "installed");
}

// The child counts up as fast as it can; the parent kills it at seeded random moments and
// checks the file after each kill. The shared block tells the parent how far the child got.
struct ChildProgress {
    std::atomic<int> attempting{0};  // the value being written
    std::atomic<int> completed{0};   // the last value whose SetInt returned
};

// Never returns; the only way out is a signal. The count starts at 1 in every round, so the file's
// value may drop below that of the round before.
[[noreturn]] void CountForever(const fs::path& folder, ChildProgress* progress) {
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    Settings settings(folder);
    for (int i = 1;; ++i) {
        // The order of the two stores frames the write: wherever the kill lands, the file can't
        // hold less than completed or, once something has completed, more than attempting.
        progress->attempting.store(i);
        settings.SetInt("counter", i);
        progress->completed.store(i);
    }
}

TEST_F(SettingsTest, AKilledWriterAlwaysLeavesAWholeFileWithAValueItWrote) {
    struct Kill {
        bool afterFirstWrite;  // wait until the child has saved once before the delay starts
        int delayMicroseconds;
    };
    // The fixed seed gives the same delays on each run, though where a kill lands still depends on
    // timing.
    std::mt19937 rng(20261223u);
    std::vector<Kill> kills;
    // Odd rounds wait for a first save, so some kills are sure to hit a busy writer. Even rounds
    // may hit the child while it is still opening the store. Delays run from 0 to 19999
    // microseconds.
    for (int i = 0; i < 20; ++i) kills.push_back({i % 2 == 1, static_cast<int>(rng() % 20000u)});

    // The mapping must be shared: with private memory, fork would give the child its own copy and
    // the parent would see zeros forever.
    void* shared = ::mmap(nullptr, sizeof(ChildProgress), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    ASSERT_NE(shared, MAP_FAILED);
    auto* progress = new (shared) ChildProgress;
    const fs::path folder = root_ / "kill";
    std::optional<int> previous;  // what the file held before this round

    for (const Kill& kill : kills) {
        SCOPED_TRACE("delay " + std::to_string(kill.delayMicroseconds) + " us");
        // The last child has been reaped by now, so nothing else writes while the counters are
        // reset.
        progress->attempting.store(0);
        progress->completed.store(0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) CountForever(folder, progress);

        if (kill.afterFirstWrite) {
            // The wait is bounded at 200000 * 50 microseconds, about 10 seconds, so a child that
            // can't save fails the test instead of hanging it.
            for (int waited = 0; progress->completed.load() == 0 && waited < 200000; ++waited) ::usleep(50);
        }
        ::usleep(static_cast<useconds_t>(kill.delayMicroseconds));
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        // A child that ended by itself, say through a crash turned into an exit code, must not
        // pass for a killed one.
        ASSERT_TRUE(WIFSIGNALED(status));

        // The counters are read only after waitpid, when they can no longer change.
        const int attempting = progress->attempting.load();
        const int completed = progress->completed.load();
        if (kill.afterFirstWrite) {
            ASSERT_GE(completed, 1) << "the child never saved";
        }
        const fs::path file = folder / "settings.json";
        // A missing file is fine only if no save has ever finished, in this round or an earlier
        // one.
        if (!fs::exists(file)) {
            EXPECT_FALSE(previous.has_value());
            EXPECT_EQ(completed, 0);
            continue;
        }
        const ParsedSettings parsed = ParseSettings(ReadBytes(file));
        ASSERT_EQ(parsed.outcome, ParsedSettings::Outcome::Good) << parsed.reason;
        ASSERT_EQ(parsed.values.count("counter"), 1u);
        const int value = parsed.values.at("counter");
        // With 7 completed and 8 being attempted, the file holds 7, or 8 if the new file was in
        // place before SetInt returned.
        if (completed >= 1) {
            EXPECT_GE(value, completed);
            EXPECT_LE(value, std::max(completed, attempting));
        } else {
            // No SetInt returned in this round, so the file either still has the earlier value or
            // already has the first write, 1.
            EXPECT_TRUE((previous && value == *previous) || value == 1) << value;
        }
        previous = value;

        // At most the one temp file of an interrupted write, and nothing kept aside as corrupt.
        for (const std::string& name : NamesIn(folder))
            EXPECT_TRUE(name == "settings.json" || name == "settings.json.tmp") << name;
    }

    LogCapture capture;
    Settings reopened(folder);
    // If no round ever saved, the key is missing and reads as 0, which value_or matches.
    EXPECT_EQ(reopened.GetInt("counter"), previous.value_or(0));
    EXPECT_TRUE(capture.lines().empty());
    if (previous) {
        // Opening the store also clears the temp file that the last kill may have left.
        EXPECT_EQ(NamesIn(folder), std::vector<std::string>{"settings.json"});
    }
    // The object was built by placement new in mapped memory, so it is destroyed by hand before
    // the mapping goes.
    progress->~ChildProgress();
    ::munmap(shared, sizeof(ChildProgress));
}

}  // namespace
}  // namespace engine
