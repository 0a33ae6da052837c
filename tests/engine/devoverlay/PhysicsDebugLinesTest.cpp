// The physics as the overlay draws it, on a real Bullet world: each collider's outline sits where the world has the
// shape (scale and rotation included) in its kind's colour, and the last step's contact points show where bodies touch.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/devoverlay/PhysicsDebugLines.h"
#include "engine/physics/PhysicsTestScene.h"

namespace physics_test {
namespace {

struct Extent {
    Vector3 min{1e9f}, max{-1e9f};
    int lines = 0;
};

// The box around the lines of one colour.
Extent ExtentOf(const DebugLines& lines, Color color) {
    Extent e;
    for (const DebugLine& l : lines.lines()) {
        if (l.color.r != color.r || l.color.g != color.g || l.color.b != color.b) continue;
        e.min = glm::min(e.min, glm::min(l.from, l.to));
        e.max = glm::max(e.max, glm::max(l.from, l.to));
        ++e.lines;
    }
    return e;
}

void ExpectNear(Vector3 actual, Vector3 expected, const char* what) {
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(actual[i], expected[i], 1e-3f) << what << " axis " << i;
}

class PhysicsDebugLinesTest : public PhysicsTest {};

TEST_F(PhysicsDebugLinesTest, EachColliderIsOutlinedWhereTheWorldHasItInTheColourOfItsKind) {
    // A static box on a stretched object, turned a quarter about y, its centre offset up.
    GameObject* box = MakeBox(scene, "box", {1, 2, 3}, {2, 1, 4}, false, 1, EulerToQuaternion({0, 90, 0}));
    box->transform()->SetLocalScale({1, 2, 1});
    box->GetComponent<BoxCollider>()->SetCenter({0, 0.5f, 0});
    // A moving sphere on an unevenly scaled object: Bullet takes the largest scale.
    GameObject* ball = MakeSphere(scene, "ball", {10, 0, 0}, 0.5f);
    ball->transform()->SetLocalScale({1, 3, 2});
    ball->GetComponent<Rigidbody>()->SetIsKinematic(true);
    // A trigger capsule along x.
    GameObject* capsule = scene.CreateGameObject("capsule");
    capsule->transform()->SetPosition({-10, 0, 0});
    auto* shape = capsule->AddComponent<CapsuleCollider>();
    shape->SetDirection(0);
    shape->SetRadius(0.25f);
    shape->SetHeight(2);
    shape->SetIsTrigger(true);

    PhysicsDebugLines physics;
    DebugLines lines;
    physics.AddColliders(world, lines);
    const PhysicsDebugColors& c = physics.colors;

    const Extent b = ExtentOf(lines, c.staticCollider);
    EXPECT_EQ(b.lines, 12);
    ExpectNear(b.min, {-1, 2, 2}, "box min");  // centre (1, 3, 3); half size (2, 1, 1) once turned
    ExpectNear(b.max, {3, 4, 4}, "box max");

    const Extent s = ExtentOf(lines, c.kinematicCollider);
    EXPECT_EQ(s.lines, 3 * DebugLines::kCircleSegments);
    ExpectNear(s.min, {8.5f, -1.5f, -1.5f}, "sphere min");
    ExpectNear(s.max, {11.5f, 1.5f, 1.5f}, "sphere max");

    const Extent t = ExtentOf(lines, c.trigger);
    EXPECT_EQ(t.lines, 2 * DebugLines::kCircleSegments + 4 + 4 * (DebugLines::kCircleSegments / 2));
    ExpectNear(t.min, {-11, -0.25f, -0.25f}, "capsule min");
    ExpectNear(t.max, {-9, 0.25f, 0.25f}, "capsule max");
}

TEST_F(PhysicsDebugLinesTest, TheLastStepsContactPointsShowWhereABodyRests) {
    Floor();
    MakeSphere(scene, "ball", {0.5f, 2, 0}, 0.5f);
    PhysicsDebugLines physics;
    DebugLines lines;
    physics.AddContacts(world, lines);
    EXPECT_EQ(lines.size(), 0u) << "nothing touches before a step";

    RunSeconds(1.0f);
    ASSERT_FALSE(world.contactPoints().empty());
    physics.AddContacts(world, lines);
    EXPECT_EQ(lines.size(), 4 * world.contactPoints().size());  // a three-axis cross and the normal
    const Extent e = ExtentOf(lines, physics.colors.contact);
    // Centred on the floor's top: the cross reaches half its size one way, the normal its length the other (the
    // pair's normal as its first collider sees it, up or down).
    EXPECT_NEAR(std::min(-e.min.y, e.max.y), PhysicsDebugLines::kContactSize / 2, 0.03f);
    EXPECT_NEAR(std::max(-e.min.y, e.max.y), PhysicsDebugLines::kNormalLength, 0.03f);
    EXPECT_NEAR((e.min.x + e.max.x) / 2, 0.5f, 0.01f);
}

}  // namespace
}  // namespace physics_test
