// The box collider gizmo: which pass draws it, where the collider comes from, and nothing without one.
#include <gtest/gtest.h>

#include "common/BuildFlags.h"
#include "common/gizmos/BoxColliderGizmo.h"
#include "common/gizmos/Gizmos.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"

using namespace engine;
using Korvane::BuildFlags;
using Korvane::Gizmos;

namespace {

// Checks that the gizmo draws the box of a collider on its own object, in one of the two gizmo
// passes. The collider is picked up by OnValidate, so a test has to call that before it expects
// any drawing. Passes append boxes to a static list in Gizmos, which the tests then read. The
// overlay flags are static as well, so SetUp turns them on and TearDown puts them back for the
// next test.
class BoxColliderGizmoTest : public ::testing::Test {
protected:
    Engine engine;
    GameObject* go = engine.activeScene().CreateGameObject("crate");
    BoxCollider* box = go->AddComponent<BoxCollider>();
    BoxColliderGizmo* gizmo = go->AddComponent<BoxColliderGizmo>();

    void SetUp() override {
        BuildFlags::OverrideDevelopmentBuild(true);
        BuildFlags::SetDebugDrawOverlay(true);
        Gizmos::Clear();
        box->SetCenter({0, 0.5f, 0});
        box->SetSize({2, 1, 3});
    }
    void TearDown() override {
        BuildFlags::SetDebugDrawOverlay(false);
        // An empty optional lifts the override instead of forcing a value, so later tests start
        // without one.
        BuildFlags::OverrideDevelopmentBuild(std::nullopt);
        Gizmos::Clear();
    }
    // Boxes drawn by one ordinary pass and one selected pass.
    size_t DrawBoth() {
        // Starts from an empty list so that the result counts just the two passes below.
        Gizmos::Clear();
        Gizmos::DrawPass();
        Gizmos::DrawSelectedPass(*go);
        return Gizmos::boxes().size();
    }
};

}  // namespace

// The object does have a collider, but OnValidate has not run, so the gizmo has none to draw and
// both passes add nothing.
TEST_F(BoxColliderGizmoTest, WithoutACollidersItDrawsNothing) { EXPECT_EQ(DrawBoth(), 0u); }

TEST_F(BoxColliderGizmoTest, EditingPicksTheCollidersBoxAndDrawsIt) {
    gizmo->color = Color{0, 1, 0, 0.3f};
    gizmo->OnValidate();
    // One box from two passes means that only one of them drew it.
    ASSERT_EQ(DrawBoth(), 1u);
    const Korvane::GizmoBox& drawn = Gizmos::boxes()[0];
    EXPECT_EQ(drawn.center, Vector3(0, 0.5f, 0));
    EXPECT_EQ(drawn.size, Vector3(2, 1, 3));
    EXPECT_EQ(drawn.color, (Color{0, 1, 0, 0.3f}));
}

TEST_F(BoxColliderGizmoTest, OnSelectedOnlyMovesTheDrawingToTheSelectedPass) {
    gizmo->OnValidate();
    gizmo->OnSelectedOnly = true;
    Gizmos::DrawPass();
    EXPECT_TRUE(Gizmos::boxes().empty());
    // The list is not cleared between the passes, but the first one added nothing, so the single
    // box comes from this one.
    Gizmos::DrawSelectedPass(*go);
    EXPECT_EQ(Gizmos::boxes().size(), 1u);
}
