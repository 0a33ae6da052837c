// Where F12's pictures go and their names: the folder choice, the date and time, the suffix of a second picture
// within one second. Pure functions: the disk's answers are given by the test.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/app/ScreenshotFiles.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// A tm counts years from 1900 and months from 0, so 11 is December. Only the fields that the file
// name shows are filled in.
std::tm Christmas(int second = 30) {
    std::tm when{};
    when.tm_year = 2026 - 1900;
    when.tm_mon = 11;
    when.tm_mday = 25;
    when.tm_hour = 10;
    when.tm_min = 15;
    when.tm_sec = second;
    return when;
}

TEST(ScreenshotFiles, TheFolderIsThePicturesFolderThenHomesPicturesThenTheDataFoldersScreenshots) {
    struct Case {
        const char* what;
        PictureFolders folders;
        std::set<fs::path> existing;
        fs::path chosen;
    };
    const PictureFolders all{"/home/ann/Bilder", "/home/ann", "/home/ann/.local/share/Korvane/Tileleap"};
    // Each row takes away one more choice. "/home/ann/" and "/home/ann" name the same folder but
    // compare unequal as paths. The row without a home lists "/Pictures" as existing, so a choice
    // that glued "/Pictures" to an empty home would be caught.
    const std::vector<Case> cases = {
        {"xdg's pictures folder", all, {"/home/ann/Bilder", "/home/ann/Pictures"}, "/home/ann/Bilder"},
        {"xdg's folder is not there", all, {"/home/ann/Pictures"}, "/home/ann/Pictures"},
        {"xdg answers home itself: none set up", {"/home/ann/", "/home/ann", "/data"}, {"/home/ann",
         "/home/ann/Pictures"}, "/home/ann/Pictures"},
        {"no xdg-user-dir", {"", "/home/ann", "/data"}, {"/home/ann/Pictures"}, "/home/ann/Pictures"},
        {"no pictures folder at all", all, {}, "/home/ann/.local/share/Korvane/Tileleap/screenshots"},
        {"no home", {"", "", "/data"}, {"/Pictures"}, "/data/screenshots"},
        {"no data folder either", {"", "", ""}, {}, "."},
    };
    for (const Case& c : cases) {
        // Existence is answered from this row's set, so the result does not depend on the
        // machine's own folders.
        const fs::path chosen =
            ChooseScreenshotFolder(c.folders, [&](const fs::path& p) { return c.existing.count(p) > 0; });
        EXPECT_EQ(chosen, c.chosen) << c.what;
    }
}

TEST(ScreenshotFiles, TheNameIsTheDateAndTimeWithASuffixFromTheSecondCopyOn) {
    EXPECT_EQ(ScreenshotFileName(Christmas()), "tileleap-2026-12-25-10-15-30.png");
    // Second 5 is padded to 05, while the copy number 2 is added without padding.
    EXPECT_EQ(ScreenshotFileName(Christmas(5), 2), "tileleap-2026-12-25-10-15-05-2.png");
    // tm_mon stays 0, which must come out as month 01; the time of day stays at midnight.
    std::tm january{};
    january.tm_year = 2027 - 1900;
    january.tm_mday = 1;
    EXPECT_EQ(ScreenshotFileName(january), "tileleap-2027-01-01-00-00-00.png") << "months count from 0 in a tm";
}

TEST(ScreenshotFiles, APictureInTheSameSecondAsEarlierOnesTakesTheFirstFreeSuffix) {
    std::set<fs::path> taken;
    // Looks into taken by reference, so each path that next() adds changes the following answers.
    const PathQuestion isTaken = [&](const fs::path& p) { return taken.count(p) > 0; };
    auto next = [&] {
        const fs::path path = NextScreenshotPath("/pics", Christmas(), isTaken);
        // Stands for saving the picture; without it each call would return the same free name.
        taken.insert(path);
        return path;
    };
    EXPECT_EQ(next(), "/pics/tileleap-2026-12-25-10-15-30.png");
    EXPECT_EQ(next(), "/pics/tileleap-2026-12-25-10-15-30-2.png");
    EXPECT_EQ(next(), "/pics/tileleap-2026-12-25-10-15-30-3.png");
    // Names with second 31 are all still free, so the suffixes used up by second 30 do not matter.
    EXPECT_EQ(NextScreenshotPath("/pics", Christmas(31), isTaken), "/pics/tileleap-2026-12-25-10-15-31.png")
        << "the next second starts without a suffix";
}

}  // namespace
}  // namespace engine
