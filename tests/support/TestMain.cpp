// The main of every test program: the environment the tests expect, then GoogleTest.
// Set here rather than by CTest so that a test program run by hand behaves the same.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

int main(int argc, char** argv) {
    // Real GL without a display, sound on the dummy device.
    ::setenv("SDL_VIDEODRIVER", "offscreen", /*overwrite=*/0);
    ::setenv("SDL_AUDIODRIVER", "dummy", 0);
    // Tests never touch the real data folder.
    ::setenv("TILELEAP_DATA_DIR", (std::string(TILELEAP_BINARY_DIR) + "/test-data").c_str(), 0);
    ::setenv("TILELEAP_SOURCE_DIR", TILELEAP_SOURCE_DIR, 0);
    ::setenv("TILELEAP_BINARY_DIR", TILELEAP_BINARY_DIR, 0);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
