// The real program's window where there is none to be had: one line and exit 3 rather than a game that runs unseen
// on SDL's offscreen driver; and OpenGL ES taken by itself when the driver will not make desktop OpenGL.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/app/SdlApplication.h"
#include "game/ProgramTest.h"

namespace fs = std::filesystem;
using program_test::Binary;
using program_test::Slurp;

namespace {

class PlayWindowTest : public program_test::ProgramTest {
protected:
    PlayWindowTest() : ProgramTest("window") {}
};

}  // namespace

TEST_F(PlayWindowTest, WithoutADisplayTheWindowedGameSaysSoInOneLineAndExitsThree) {
    struct Case {
        const char* what;
        std::vector<std::pair<std::string, std::string>> environment;
    };
    const Case cases[] = {
        // SDL would fall back to its offscreen driver; a Wayland without XDG_RUNTIME_DIR would complain on the way.
        {"no X, no Wayland, no driver named", {}},
        {"SDL's dummy driver named, which has no GL", {{"SDL_VIDEODRIVER", "dummy"}}},
    };
    unset = {"SDL_VIDEODRIVER", "DISPLAY", "WAYLAND_DISPLAY", "WAYLAND_SOCKET", "XDG_RUNTIME_DIR"};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        environment = c.environment;
        // --frames: should a driver find a screen after all (a console with DRM), the run still ends.
        const int code = Run({"play", "--frames", "5"});
        const std::string terminal = Slurp(stderrFile);
        if (code == 0) GTEST_SKIP() << "this machine shows a window without X or Wayland: " << terminal;
        EXPECT_EQ(code, engine::SdlApplication::kNoDisplayExitCode) << terminal;
        EXPECT_EQ(terminal.rfind("no display: run with --headless", 0), 0u) << terminal;
        EXPECT_EQ(std::count(terminal.begin(), terminal.end(), '\n'), 1) << terminal;
    }
}

TEST_F(PlayWindowTest, WhenTheDriverMakesNoDesktopOpenGlTheGameDrawsOnOpenGlEsAndSaysSo) {
    // Mesa's desktop OpenGL held at 3.1: a 3.3 core context cannot be made, ES 3 still can.
    environment = {{"SDL_VIDEODRIVER", "offscreen"}, {"MESA_GL_VERSION_OVERRIDE", "3.1"}};
    const fs::path picture = data / "es.png";
    const int code = Run({"play", "--frames", "2", "--screenshot", picture.string()});
    const std::string terminal = Slurp(stderrFile);
    if (code == engine::SdlApplication::kNoDisplayExitCode) GTEST_SKIP() << "no offscreen GL here: " << terminal;
    ASSERT_EQ(code, 0) << terminal;
    EXPECT_NE(terminal.find("OpenGL ES 3.0 in place of desktop OpenGL, which could not start"), std::string::npos)
        << terminal;
    EXPECT_TRUE(fs::exists(picture));
}
