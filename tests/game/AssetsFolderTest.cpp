// Where the program finds its shipped files: the override, then beside the program or one folder up, then the
// install prefix's share folder; and a program that finds none says where it looked, in one line, and exits 1.
#include "game/AssetsFolder.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "game/ProgramRun.h"
#include "support/TempFolder.h"

namespace {

namespace fs = std::filesystem;
using program_test::Binary;
using program_test::Slurp;

// Each test gets a temporary root laid out like an install. The program's folder is prefix/bin, so
// one folder up is prefix and the share folder is prefix/share/tileleap. SetUp makes only bin, and
// a test adds just the candidates it needs.
class AssetsFolderTest : public ::testing::Test {
protected:
    void SetUp() override { fs::create_directories(root / "prefix" / "bin"); }

    const test_support::TempFolder root{"assets-folder"};
    // Built from root, so it has to stay declared after it: members are initialised in the order
    // of their declaration.
    const fs::path bin = root / "prefix" / "bin";  // the program's folder
};

TEST_F(AssetsFolderTest, TheFirstPlaceOfTheRuleThatHoldsAFolderWins) {
    struct Case {
        const char* what;
        std::vector<std::string> folders;  // made below root
        std::string override;              // below root; empty: unset
        std::string found;                 // below root
    };
    const Case cases[] = {
        {"beside the program", {"prefix/bin/assets"}, "", "prefix/bin/assets"},
        {"one folder up (a test program in the build tree)", {"prefix/assets"}, "", "prefix/assets"},
        {"the install prefix's share folder", {"prefix/share/tileleap"}, "", "prefix/share/tileleap"},
        {"beside the program before one folder up", {"prefix/bin/assets", "prefix/assets"}, "", "prefix/bin/assets"},
        {"one folder up before the share folder", {"prefix/assets", "prefix/share/tileleap"}, "", "prefix/assets"},
        {"the override before all of them", {"mine", "prefix/bin/assets", "prefix/share/tileleap"}, "mine", "mine"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A folder left from an earlier case could win in a later one: the first case's
        // prefix/bin/assets would hide the second's prefix/assets. bin goes with the prefix, so it
        // is made again before the case's own folders.
        fs::remove_all(root / "prefix");
        fs::remove_all(root / "mine");
        fs::create_directories(bin);
        for (const std::string& folder : c.folders) fs::create_directories(root / folder);
        // An unset override has to stay an empty string. Joined to root it would name root itself,
        // a folder that exists, and the lookup would be given a real override.
        const AssetsLookup lookup = FindAssetsFolder(c.override.empty() ? "" : (root / c.override).string(), bin);
        EXPECT_TRUE(lookup.ok()) << lookup.error;
        // Paths compare element by element, so an answer such as prefix/bin/../assets would fail
        // here: the lookup has to return the path already normalised.
        EXPECT_EQ(lookup.folder, (root / c.found).lexically_normal());
        EXPECT_EQ(lookup.error, "");
    }
}

TEST_F(AssetsFolderTest, WithoutAFolderTheErrorSaysWhereItLooked) {
    // This valid share folder is what gives the first case its point: the lookup for bin could
    // succeed there, yet an override that names a missing folder still has to fail.
    fs::create_directories(root / "prefix" / "share" / "tileleap");
    // The temporary stream closes at the end of the statement, so the file is on disk before any
    // lookup runs.
    std::ofstream(bin / "assets") << "a file, not a folder";
    const std::string prefix = (root / "prefix").string();
    // The elsewhere folder is never created, so all three places fail in the second case. An empty
    // programFolder stands for a program that can't tell where it is.
    const struct {
        const char* what;
        std::string override;
        fs::path programFolder;
        std::string error;
    } cases[] = {
        {"an override that is not there is not passed over", (root / "gone").string(), bin,
         "TILELEAP_ASSETS_DIR=" + (root / "gone").string() + ": no such folder"},
        {"nothing at any place of the rule", "", root / "elsewhere" / "bin",
         "no assets folder: looked in " + (root / "elsewhere/bin/assets").string() + ", " +
             (root / "elsewhere/assets").string() + ", " + (root / "elsewhere/share/tileleap").string() +
             "; set TILELEAP_ASSETS_DIR to the folder that holds levels/ and tuning.json"},
        {"a program whose folder is unknown", "", "",
         "no assets folder: the program's folder is unknown; set TILELEAP_ASSETS_DIR to the folder that holds "
         "levels/ and tuning.json"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const AssetsLookup lookup = FindAssetsFolder(c.override, c.programFolder);
        EXPECT_FALSE(lookup.ok());
        EXPECT_EQ(lookup.folder, fs::path());
        EXPECT_EQ(lookup.error, c.error);
    }
    // A file named assets is not a folder: the lookup goes on to the share folder.
    EXPECT_EQ(FindAssetsFolder("", bin).folder, root / "prefix" / "share" / "tileleap");
}

// Runs the real program as a child process, to show that a failed lookup reaches the terminal and
// the exit code. It is skipped where the program has not been built.
TEST_F(AssetsFolderTest, TheProgramWithoutItsAssetsExitsOneWithOneLine) {
    if (!fs::exists(Binary())) GTEST_SKIP() << "no program at " << Binary();
    program_test::ProgramRun run;
    run.program = bin / "tileleap";
    // The copy runs from the temporary prefix, so the places it looks in are empty ones under root
    // and not the assets beside or above the built program.
    fs::copy_file(Binary(), run.program);
    run.data = root / "data";
    run.stderrFile = root / "terminal.txt";
    run.stdoutFile = root / "out.txt";
    // The lookup's own error text for bin, with the program's name in front and one newline at the
    // end.
    const std::string looked = "tileleap: no assets folder: looked in " + (bin / "assets").string() + ", " +
                               (root / "prefix/assets").string() + ", " + (root / "prefix/share/tileleap").string() +
                               "; set TILELEAP_ASSETS_DIR to the folder that holds levels/ and tuning.json\n";
    for (const std::vector<std::string>& args : {std::vector<std::string>{"play", "--headless", "--frames", "1"},
                                                {"simulate", "--levels", "1"}}) {
        SCOPED_TRACE(args[0]);
        EXPECT_EQ(run.Run(args), 1);
        // The whole file is compared, so a second line, or text left from the run before, would
        // fail the test.
        EXPECT_EQ(Slurp(run.stderrFile), looked);
        EXPECT_EQ(Slurp(run.stdoutFile), "");
    }
    // Checked after both commands: the assets have to be looked for before anything is written to
    // the data folder.
    EXPECT_FALSE(fs::exists(run.data)) << "nothing is started without the assets";

    run.assets = root / "gone";
    EXPECT_EQ(run.Run({"play", "--headless", "--frames", "1"}), 1);
    EXPECT_EQ(Slurp(run.stderrFile), "tileleap: TILELEAP_ASSETS_DIR=" + run.assets.string() + ": no such folder\n");

    // With no override the lookup would fail again as in the loop above, so an exit code of 0
    // shows that --version does not depend on it.
    run.assets.clear();
    EXPECT_EQ(run.Run({"--version"}), 0) << "the version needs no assets";
    EXPECT_EQ(Slurp(run.stderrFile), "");
}

}  // namespace
