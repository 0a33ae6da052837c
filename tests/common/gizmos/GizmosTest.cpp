// Debug drawings: collected only while the development overlay is on, from every pass or the selected object's.
#include <gtest/gtest.h>

#include "common/BuildFlags.h"
#include "common/gizmos/GizmoDrawer.h"
#include "common/gizmos/Gizmos.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

using namespace engine;
using Korvane::BuildFlags;
using Korvane::Gizmos;

namespace {

// Checks which drawers the two gizmo passes call and when drawing is allowed at all. The drawer
// counts its calls, so a test can tell a skipped callback from one that drew nothing. DrawPass
// goes to drawers on active objects, and DrawSelectedPass to those of the object it is given. Both
// need a development build with the overlay on, two static settings that the fixture sets before
// and resets after each test.
class CountingDrawer : public Component, public GizmoDrawer {
public:
    int passes = 0;
    int selectedPasses = 0;
    void OnDrawGizmos() override { ++passes; }
    void OnDrawGizmosSelected() override { ++selectedPasses; }
};

class GizmosTest : public ::testing::Test {
protected:
    Engine engine;
    Scene& scene = engine.activeScene();
    void SetUp() override {
        BuildFlags::OverrideDevelopmentBuild(true);
        BuildFlags::SetDebugDrawOverlay(true);
        Gizmos::Clear();
    }
    // The flags and the box list are static and outlive the fixture, so they are reset here to
    // keep one test from affecting another.
    void TearDown() override {
        BuildFlags::SetDebugDrawOverlay(false);
        BuildFlags::OverrideDevelopmentBuild(std::nullopt);
        Gizmos::Clear();
    }
};

}  // namespace

TEST_F(GizmosTest, PassesReachEveryActiveDrawerOrOnlyTheSelectedOne) {
    auto* a = scene.CreateGameObject("a")->AddComponent<CountingDrawer>();
    auto* b = scene.CreateGameObject("b")->AddComponent<CountingDrawer>();
    GameObject* hidden = scene.CreateGameObject("hidden");
    auto* c = hidden->AddComponent<CountingDrawer>();
    // The drawer itself stays attached; deactivating its object is enough to keep the pass from
    // calling it.
    hidden->SetActive(false);
    Gizmos::DrawPass();
    Gizmos::DrawSelectedPass(*b->gameObject());
    EXPECT_EQ(a->passes, 1);
    EXPECT_EQ(b->passes, 1);
    EXPECT_EQ(c->passes, 0);
    EXPECT_EQ(a->selectedPasses, 0);
    EXPECT_EQ(b->selectedPasses, 1);
}

TEST_F(GizmosTest, NothingIsDrawnOrCalledWithTheOverlayOffOrInARelease) {
    auto* a = scene.CreateGameObject("a")->AddComponent<CountingDrawer>();
    // Each round closes one gate and leaves the other open. With false, the build is a development
    // one but the overlay is off; with true, the overlay is on but the build is a release.
    for (bool release : {false, true}) {
        BuildFlags::SetDebugDrawOverlay(release);
        BuildFlags::OverrideDevelopmentBuild(!release);
        Gizmos::DrawPass();
        Gizmos::DrawSelectedPass(*a->gameObject());
        // Drawing directly, without a pass, must be ignored too, which is why the box list is
        // checked as well as the counters.
        Gizmos::DrawSolidBox(Matrix4(1.0f), {0, 0, 0}, {1, 1, 1}, Color::White());
    }
    EXPECT_EQ(a->passes, 0);
    EXPECT_EQ(a->selectedPasses, 0);
    EXPECT_TRUE(Gizmos::boxes().empty());
}
