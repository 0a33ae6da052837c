// The main of every test program: the environment the tests expect, then GoogleTest.
// Set here rather than by CTest so that a test program run by hand behaves the same.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/ui/FontAtlas.h"

int main(int argc, char** argv) {
    // Real GL without a display, sound on the dummy device.
    ::setenv("SDL_VIDEODRIVER", "offscreen", /*overwrite=*/0);
    ::setenv("SDL_AUDIODRIVER", "dummy", 0);
    // Tests never touch the real data folder.
    ::setenv("TILELEAP_DATA_DIR", (std::string(TILELEAP_BINARY_DIR) + "/test-data").c_str(), 0);
    ::setenv("TILELEAP_SOURCE_DIR", TILELEAP_SOURCE_DIR, 0);
    ::setenv("TILELEAP_BINARY_DIR", TILELEAP_BINARY_DIR, 0);
    // The fonts the game ships, as the build copied them (the engine's own tests have no game to name them).
    const std::string fonts = std::string(TILELEAP_BINARY_DIR) + "/assets/fonts/";
    engine::FontAtlas::SetFontFiles({fonts + "DejaVuSans.ttf", fonts + "DejaVuSans-Bold.ttf"});
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
