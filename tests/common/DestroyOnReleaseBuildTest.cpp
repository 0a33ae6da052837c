// Development-only objects: kept in a development build, removed in a release build.
#include <gtest/gtest.h>

#include "common/BuildFlags.h"
#include "common/DestroyOnReleaseBuild.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

using namespace engine;
using Korvane::BuildFlags;

namespace {

// One row per build kind: name becomes the test's suffix, development is the forced flag and kept
// is the expected survival.
struct BuildCase {
    const char* name;
    bool development;
    bool kept;
};

class DestroyOnReleaseBuildTest : public ::testing::TestWithParam<BuildCase> {
protected:
    // The override is set through a static call and is not tied to the fixture, so it is cleared
    // here to keep one case from leaking into the next.
    void TearDown() override { BuildFlags::OverrideDevelopmentBuild(std::nullopt); }
    Engine engine;
};

}  // namespace

TEST_P(DestroyOnReleaseBuildTest, TheObjectSurvivesOnlyInADevelopmentBuild) {
    // Forced before the component exists, so the component sees this case's value whenever it
    // reads the flag.
    BuildFlags::OverrideDevelopmentBuild(GetParam().development);
    GameObject* go = engine.activeScene().CreateGameObject("debug panel");
    go->AddComponent<DestroyOnReleaseBuild>();
    Ref<GameObject> ref = go;
    engine.Tick(0.02f);
    EXPECT_EQ(static_cast<bool>(ref), GetParam().kept);
}

// The last argument names each case from its row, giving suffixes such as "Development" in place
// of an index. GoogleTest needs these names to be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(Builds, DestroyOnReleaseBuildTest,
                         ::testing::Values(BuildCase{"Development", true, true}, BuildCase{"Release", false, false}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST(BuildFlagsTest, TheDebugOverlayNeedsADevelopmentBuildAndThereIsNoEditor) {
    static_assert(!BuildFlags::isEditor);
    BuildFlags::SetDebugDrawOverlay(true);
    // The overlay stays requested while the build flag changes, showing that the request alone is
    // not enough.
    BuildFlags::OverrideDevelopmentBuild(false);
    EXPECT_FALSE(BuildFlags::debugDrawOverlay());
    BuildFlags::OverrideDevelopmentBuild(true);
    EXPECT_TRUE(BuildFlags::debugDrawOverlay());
    BuildFlags::SetDebugDrawOverlay(false);
    EXPECT_FALSE(BuildFlags::debugDrawOverlay());
    // This test has no fixture to clear the override. Once cleared, the flag must again match the
    // build macro.
    BuildFlags::OverrideDevelopmentBuild(std::nullopt);
    EXPECT_EQ(BuildFlags::isDevelopmentBuild(), TILELEAP_DEVELOPMENT_BUILD != 0);
}
