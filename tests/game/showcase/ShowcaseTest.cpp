// The showcase run behind `tileleap --screenshot`: it writes a picture of a busy scene, and fails clearly.
#include <gtest/gtest.h>
#include <stb_image.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>

#include "engine/app/SdlApplication.h"
#include "engine/core/Engine.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "game/showcase/Showcase.h"
#include "game/showcase/ShowcaseScene.h"

namespace {

std::string TempPng(const char* name) { return (std::filesystem::temp_directory_path() / name).string(); }

TEST(Showcase, theScreenshotRunWritesAColourfulPictureOfTheAskedSize) {
    const std::string path = TempPng("tileleap-showcase-test.png");
    // A picture left by an earlier run must not pass for the one this run should write.
    std::remove(path.c_str());
    ShowcaseOptions options;
    options.screenshotPath = path;
    options.frames = 3;
    options.width = 180;
    options.height = 320;
    const int code = RunShowcase(options);
    // This is checked before the code is compared with 0, so a machine without a display skips the
    // test instead of failing it.
    if (code == engine::SdlApplication::kNoDisplayExitCode) GTEST_SKIP() << "no offscreen GL window here";
    ASSERT_EQ(code, 0);
    int w = 0, h = 0, channels = 0;
    // The last argument forces four channels per pixel whatever the file holds, which is why the
    // loop below steps by 4.
    unsigned char* pixels = stbi_load(path.c_str(), &w, &h, &channels, 4);
    ASSERT_NE(pixels, nullptr);
    EXPECT_EQ(w, 180);
    EXPECT_EQ(h, 320);
    // A scene, not a clear screen: many distinct colours (quantised so that shading noise does not count).
    std::set<int> colours;
    // Each channel divided by 32 falls in 0 to 7, and the three make one key: (255, 128, 0) gives
    // 7 * 64 + 4 * 8 + 0 = 480. Alpha is ignored. The loop uses the decoded size, so it stays
    // inside the buffer even when the size checks above fail.
    for (int i = 0; i < w * h; ++i)
        colours.insert((pixels[i * 4] / 32) * 64 + (pixels[i * 4 + 1] / 32) * 8 + pixels[i * 4 + 2] / 32);
    stbi_image_free(pixels);
    std::remove(path.c_str());
    EXPECT_GT(colours.size(), 20u);
}

TEST(Showcase, aPictureThatCannotBeWrittenFailsWithCodeOne) {
    ShowcaseOptions options;
    options.screenshotPath = "/no/such/folder/out.png";
    options.frames = 1;
    options.width = 90;
    options.height = 160;
    ::testing::internal::CaptureStderr();
    const int code = RunShowcase(options);
    // The capture has to end before the skip, which returns at once and would leave stderr
    // redirected for later tests.
    const std::string printed = ::testing::internal::GetCapturedStderr();
    if (code == engine::SdlApplication::kNoDisplayExitCode) GTEST_SKIP() << "no offscreen GL window here";
    EXPECT_EQ(code, 1);
    EXPECT_NE(printed.find("/no/such/folder"), std::string::npos) << printed;
}

// The scene is built straight into an engine, without RunShowcase, so there is no exit code to
// check and no skip.
TEST(ShowcaseScene, theSceneHasTilesRacersATrajectoryAndParticles) {
    engine::Engine engine;
    showcase::SceneCounts counts;
    counts.tiles = 10;
    counts.racers = 3;
    counts.partsPerRacer = 16;
    showcase::BuildShowcaseScene(engine.activeScene(), counts);
    std::vector<engine::GameObject*> tiles;
    engine.activeScene().FindGameObjectsWithTag("Tile", tiles);
    EXPECT_EQ(tiles.size(), 10u);
    std::vector<engine::SkinnedMeshRenderer*> racers;
    engine.activeScene().FindObjectsOfType(racers);
    // An ASSERT, because the next line reads the first racer.
    ASSERT_EQ(racers.size(), 3u);
    EXPECT_EQ(racers[0]->parts.size(), 16u);
    std::vector<engine::LineRenderer*> lines;
    engine.activeScene().FindObjectsOfType(lines);
    ASSERT_EQ(lines.size(), 1u);
    // The test leaves trajectoryPoints at its default, so the line is compared with whatever the
    // struct holds.
    EXPECT_EQ(lines[0]->positionCount(), counts.trajectoryPoints);
    std::vector<engine::ParticleSystem*> particles;
    engine.activeScene().FindObjectsOfType(particles);
    EXPECT_FALSE(particles.empty());
}

}  // namespace
