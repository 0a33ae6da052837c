// `tileleap play --screenshot`: the real game drawn in a hidden window (on desktop OpenGL, and with --gles on OpenGL
// ES 3.0) and written as a PNG, and the clear refusals.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "engine/app/SdlApplication.h"
#include "game/ProgramTest.h"
#include "support/PictureTest.h"

namespace fs = std::filesystem;
using program_test::Binary;
using program_test::Slurp;

namespace {

// Runs the real program with picture and level arguments and judges it by its exit code, its
// terminal output and the files it leaves in the data folder. The tests that run once per GL
// flavour decode the PNG, while the others compare messages or whole files. The exit code for a
// missing display is looked at before the results, so that a machine without GL skips the test or
// the case instead of failing it.
class PlayPictureTest : public program_test::ProgramTest {
protected:
    PlayPictureTest() : ProgramTest("picture") {}
};

// The parameter comes in through WithParamInterface because the base class already brings the test
// fixture.
class PlayPictureOnGlTest : public PlayPictureTest, public ::testing::WithParamInterface<engine::testing::GlFlavour> {
protected:
    // Takes the arguments by value, so the flag is added to a copy; desktop OpenGL needs no flag.
    std::vector<std::string> Flavoured(std::vector<std::string> args) const {
        if (GetParam() == engine::testing::GlFlavour::Es) args.push_back("--gles");
        return args;
    }
};

INSTANTIATE_TEST_SUITE_P(OnGl, PlayPictureOnGlTest, engine::testing::GlFlavours(), engine::testing::GlFlavourName);

}  // namespace

TEST_P(PlayPictureOnGlTest, APictureOfALevelIsThePhonesSizeAndShowsTheGameAndKeepsNoProgress) {
    const fs::path picture = data / "level-3.png";
    const int code = Run(Flavoured({"play", "--level", "3", "--screenshot", picture.string(), "--log-level", "info"}));
    if (code == engine::SdlApplication::kNoDisplayExitCode) GTEST_SKIP() << "no offscreen GL here";
    const std::string terminal = Slurp(stderrFile);
    ASSERT_EQ(code, 0) << terminal;
    const bool drewOnEs = terminal.find("OpenGL: OpenGL ES") != std::string::npos;
    // Checked both ways: a desktop run that ended up on OpenGL ES fails just as an ES run on
    // desktop OpenGL does.
    EXPECT_EQ(drewOnEs, GetParam() == engine::testing::GlFlavour::Es) << terminal;
    const std::optional<engine::testing::Picture> png = engine::testing::LoadPng(picture.string());
    ASSERT_TRUE(png);
    const int w = png->width, h = png->height;
    EXPECT_EQ(w, 540);
    EXPECT_EQ(h, 960);
    // The track, the racers, the dice and the interface: many colours (quantised, so that shading noise does not
    // count), and no single colour covering nearly everything as a blank or faded-out frame would.
    const std::vector<uint8_t>& pixels = png->rgba;
    std::set<int> colours;
    int counts[512] = {};
    for (int i = 0; i < w * h; ++i) {
        // Each channel drops to 0..7 and the three are packed as base-8 digits, so the index stays
        // within 0..511. For example (255, 128, 0) gives 7 * 64 + 4 * 8 + 0 = 480.
        const int c = (pixels[i * 4] / 32) * 64 + (pixels[i * 4 + 1] / 32) * 8 + pixels[i * 4 + 2] / 32;
        colours.insert(c);
        ++counts[c];
    }
    EXPECT_GT(colours.size(), 20u);
    // At 540 x 960 there are 518400 pixels, so one colour has to stay below 388800.
    for (int count : counts) EXPECT_LT(count, w * h * 3 / 4);
    EXPECT_FALSE(fs::exists(data / "settings.json")) << "a picture never writes the player's progress";
}

TEST_F(PlayPictureTest, APathThatCannotBeWrittenOrALevelPastTheListIsRefusedByNameBeforeAnythingRuns) {
    struct Case {
        std::vector<std::string> args;
        int code;
        std::string says;
    };
    // The expected text is searched for anywhere in the output, so a case may give only the part
    // of the message that matters.
    const std::vector<Case> cases = {
        {{"--screenshot", "/no/such/folder/out.png"}, 2,
         "--screenshot: cannot write the picture: the folder '/no/such/folder' does not exist"},
        {{"--screenshot", "/tmp"}, 2, "--screenshot: cannot write the picture: '/tmp' is a folder"},
        {{"--level", "99", "--screenshot", (data / "out.png").string()}, 2,
         "--level: there is no level 99: the level list has 12 levels"},
        {{"--level", "99", "--headless", "--frames", "5"}, 2, "--level: there is no level 99"},
        {{"--level", "0"}, 2, "--level: '0' is not a level number from 1 to 1000000"},
    };
    for (const Case& c : cases) {
        const int code = Run(c.args);
        // Only this case is passed over; the later ones, such as the headless one, can still be
        // checked.
        if (code == engine::SdlApplication::kNoDisplayExitCode) continue;  // no GL to reach the level check
        const std::string terminal = Slurp(stderrFile);
        EXPECT_EQ(code, c.code) << terminal;
        EXPECT_NE(terminal.find(c.says), std::string::npos) << terminal;
    }
    EXPECT_FALSE(fs::exists(data / "out.png"));
}

TEST_F(PlayPictureTest, TheAccessibilitySwitchesInTheDataFoldersSettingsReachAPictureWhichWritesNothingThere) {
    const fs::path settings = data / "settings.json";
    // One switch holds a usable value and the other an odd one, so a single run shows both the
    // effect and the warning.
    const std::string stored = R"({"LevelIndex": 3, "colourBlindON": 1, "reducedMotionON": 7})";
    std::ofstream(settings) << stored;
    // Returns the bytes of the PNG, or an empty string when there is no display, which the caller
    // turns into a skip.
    auto picture = [&](const char* name) {
        const fs::path file = data / name;
        const int code = Run({"play", "--level", "7", "--screenshot", file.string()});
        if (code == engine::SdlApplication::kNoDisplayExitCode) return std::string();
        EXPECT_EQ(code, 0) << Slurp(stderrFile);
        return Slurp(file);
    };
    const std::string safe = picture("safe.png");
    if (safe.empty()) GTEST_SKIP() << "no offscreen GL here";
    // Read now, since the second picture below is another run with terminal output of its own.
    const std::string terminal = Slurp(stderrFile);
    std::string warning = "'";  // built by appending: GCC 12 warns falsely on a chain of + here
    warning += settings.string();
    warning += "': \"reducedMotionON\" holds 7";
    EXPECT_NE(terminal.find(warning), std::string::npos) << terminal;
    EXPECT_EQ(Slurp(settings), stored) << "read, never written";

    // Without the file the second run has no stored switches, while its level and other arguments
    // stay the same, so the pictures can be compared byte for byte.
    fs::remove(settings);
    EXPECT_NE(picture("usual.png"), safe) << "the colour-blind tiles show in the first picture only";
    EXPECT_FALSE(fs::exists(settings));
}
