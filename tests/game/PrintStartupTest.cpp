// `tileleap --print-startup`: the windowed game starts, shows its first frame, prints each start-up step as a
// name_ms=value line and exits 0. Only the shape is checked here; the figures are the benchmarks' business.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "engine/app/SdlApplication.h"
#include "game/ProgramTest.h"

namespace fs = std::filesystem;
using program_test::Binary;
using program_test::Slurp;

namespace {

// Runs the windowed game twice on one data folder and parses what it prints to standard output as
// name=value lines. The constructor sends that output to a file and names SDL drivers that need no
// screen or sound device. The folder is kept between the two runs, so the art cache left by the
// first is there for the second.
class PrintStartupTest : public program_test::ProgramTest {
protected:
    PrintStartupTest() : ProgramTest("startup") {
        stdoutFile = data / "printed.txt";
        environment = {{"SDL_VIDEODRIVER", "offscreen"}, {"SDL_AUDIODRIVER", "dummy"}};
    }
};

}  // namespace

TEST_F(PrintStartupTest, TheFirstFramePrintsEveryStepInOrderThenTheTotalAndTheSecondRunReadsItsArtFromTheCache) {
    const std::vector<std::string> steps = {"process_start", "settings", "sdl_init", "window_gl", "shaders",
                                            "devices",       "art",      "scene",    "levels",    "first_frame"};
    // The value expected on the last line: 0 on the first run, 1 on the second.
    for (const char* artFromCache : {"0", "1"}) {
        SCOPED_TRACE(std::string("art_from_cache=") + artFromCache);
        const int code = Run({"play", "--print-startup"});
        if (code == engine::SdlApplication::kNoDisplayExitCode) GTEST_SKIP() << "no offscreen GL here";
        ASSERT_EQ(code, 0) << Slurp(stderrFile);
        std::vector<std::string> names, values;
        std::istringstream printed(Slurp(stdoutFile));
        for (std::string line; std::getline(printed, line);) {
            const size_t equals = line.find('=');
            ASSERT_NE(equals, std::string::npos) << line;
            names.push_back(line.substr(0, equals));
            values.push_back(line.substr(equals + 1));
            // stod throws when the text does not start with a number, so an empty value fails
            // here.
            EXPECT_NO_THROW((void)std::stod(values.back())) << line;
        }
        std::vector<std::string> expected;
        for (const std::string& step : steps) expected.push_back(step + "_ms");
        expected.push_back("total_ms");
        expected.push_back("art_from_cache");
        // Comparing whole vectors catches a missing, extra or misplaced line, which separate
        // lookups would not.
        EXPECT_EQ(names, expected);
        EXPECT_EQ(values.back(), artFromCache) << "the first run paints the pictures, the second reads them";
    }
}
