// The simple gizmo's box: in the object's space, centred on its origin.
#include <gtest/gtest.h>

#include "common/BuildFlags.h"
#include "common/gizmos/Gizmos.h"
#include "common/gizmos/SimpleGizmo.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

using namespace engine;
using Korvane::BuildFlags;
using Korvane::Gizmos;

// Draws one box through an ordinary pass and checks that it is recorded in local coordinates, with
// the object's position and scale kept in a separate matrix. The overlay flags and box list are
// static, so they are set up first and reset at the end.
TEST(SimpleGizmoTest, DrawsItsBoxInTheObjectsSpaceWhileTheOverlayIsOn) {
    Engine engine;
    BuildFlags::OverrideDevelopmentBuild(true);
    BuildFlags::SetDebugDrawOverlay(true);
    Gizmos::Clear();
    GameObject* go = engine.activeScene().CreateGameObject("marker");
    go->transform()->SetPosition({1, 2, 3});
    go->transform()->SetLocalScale({2, 2, 2});
    auto* gizmo = go->AddComponent<SimpleGizmo>();
    // The default colour is fully transparent, so a colour has to be set before the box can be
    // visible.
    EXPECT_EQ(gizmo->color, (Color{0, 0, 0, 0}));
    EXPECT_EQ(gizmo->size, Vector3(1, 1, 1));
    gizmo->size = {1, 2, 3};
    gizmo->color = Color{1, 0, 0, 0.5f};

    Gizmos::DrawPass();
    ASSERT_EQ(Gizmos::boxes().size(), 1u);
    const Korvane::GizmoBox& box = Gizmos::boxes()[0];
    EXPECT_EQ(box.center, Vector3(0, 0, 0));
    EXPECT_EQ(box.size, Vector3(1, 2, 3));
    EXPECT_EQ(box.color, (Color{1, 0, 0, 0.5f}));
    // The w of 1 makes the translation apply. The local point 0.5, 0, 0 is scaled by 2 to 1, 0, 0
    // and then moved by 1, 2, 3 to 2, 2, 3.
    EXPECT_EQ(Vector3(box.matrix * Vector4(0.5f, 0, 0, 1)), Vector3(2, 2, 3));

    BuildFlags::SetDebugDrawOverlay(false);
    BuildFlags::OverrideDevelopmentBuild(std::nullopt);
    Gizmos::Clear();
}
