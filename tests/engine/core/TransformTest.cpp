// Axes, the Euler convention and parent/child math.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/log/LogCapture.h"

using namespace engine;

namespace {

// Pins down the conventions other code builds on: which way positive angles turn, the order they
// apply in, and how local and world values convert through a parent. The Euler tests need only the
// free conversion functions, while the fixture supplies an engine and its active scene for the
// hierarchy tests. Vectors are compared by component within a tolerance and rotations by the angle
// between them, because one rotation can be written in several ways.
void ExpectNear(Vector3 actual, Vector3 expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// The same rotation, whatever the sign of the quaternion.
void ExpectSameRotation(Quaternion a, Quaternion b) { EXPECT_LT(AngleBetween(a, b), 0.01f); }

class TransformTest : public ::testing::Test {
protected:
    Engine engine;
    Scene& scene = engine.activeScene();
};

}  // namespace

TEST(EulerTest, APositiveYawTurnsForwardTowardsRight) {
    ExpectNear(EulerToQuaternion({0, 90, 0}) * Vec3::forward, Vec3::right);
    ExpectNear(EulerToQuaternion({90, 0, 0}) * Vec3::forward, Vec3::down);  // positive pitch looks down
    ExpectNear(EulerToQuaternion({0, 0, 90}) * Vec3::right, Vec3::up);      // positive roll lifts right
}

TEST(EulerTest, AnglesApplyZThenXThenY) {
    const Vector3 e{30, 40, 50};
    // The rightmost factor acts first: roll 50 about z, then pitch 30 about x, then yaw 40 about
    // y.
    const Quaternion expected = EulerToQuaternion({0, 40, 0}) * EulerToQuaternion({30, 0, 0}) *
                                EulerToQuaternion({0, 0, 50});
    ExpectSameRotation(EulerToQuaternion(e), expected);
}

TEST(EulerTest, RoundTripsStayInZeroTo360) {
    // Covers negative angles, more than a full turn, and pitches close to straight up or down.
    const Vector3 cases[] = {{0, 0, 0},     {10, 20, 30},   {350, 10, 200}, {-30, -45, -60},
                             {45, 359, 1},  {89, 180, 270}, {271, 90, 0},   {0, 720.5f, 0}};
    for (Vector3 e : cases) {
        const Quaternion q = EulerToQuaternion(e);
        const Vector3 back = QuaternionToEuler(q);
        SCOPED_TRACE(testing::Message() << e.x << "," << e.y << "," << e.z);
        for (int i = 0; i < 3; ++i) {
            EXPECT_GE(back[i], 0.0f);
            // 360 itself is excluded, so a full turn has to come back as 0.
            EXPECT_LT(back[i], 360.0f);
        }
        // Compares rotations, not angles, since triples are not unique: {10, 20, 30} and {170,
        // 200, 210} are the same turn.
        ExpectSameRotation(EulerToQuaternion(back), q);
    }
    // Here the pitch lies within 90 degrees of level, and each angle comes back with 360 added:
    // -30 as 330.
    ExpectNear(QuaternionToEuler(EulerToQuaternion({-30, -45, -60})), {330, 315, 300}, 1e-3f);
}

TEST(EulerTest, GimbalLockStillRoundTrips) {
    // At these pitches yaw and roll turn about the same line, so the separate angles are lost:
    // {90, 30, 40} equals {90, 350, 0}. Only the rotation can be compared.
    for (float pitch : {90.0f, 270.0f}) {
        const Quaternion q = EulerToQuaternion({pitch, 30, 40});
        ExpectSameRotation(EulerToQuaternion(QuaternionToEuler(q)), q);
    }
}

TEST_F(TransformTest, WorldAndLocalThroughAScaledRotatedParent) {
    Transform* parent = scene.CreateGameObject("parent")->transform();
    parent->SetPosition({10, 0, 0});
    parent->SetEulerAngles({0, 90, 0});
    parent->SetLocalScale({2, 2, 2});
    Transform* child = scene.CreateGameObject("child", parent)->transform();
    child->SetLocalPosition({0, 1, 1});  // one forward of the parent is +x in the world

    // (0, 1, 1) is doubled to (0, 2, 2), turned to (2, 2, 0), then moved by (10, 0, 0).
    ExpectNear(child->position(), {12, 2, 0});
    ExpectNear(child->lossyScale(), {2, 2, 2});
    ExpectNear(child->forward(), Vec3::right);
    ExpectNear(parent->InverseTransformPoint(child->position()), {0, 1, 1});

    child->SetPosition({10, 0, 4});
    // The way back: the offset (0, 0, 4) turned by -90 is (-4, 0, 0), and halving it gives -2.
    ExpectNear(child->localPosition(), {-2, 0, 0});
    child->SetRotation(EulerToQuaternion({0, 180, 0}));
    // World yaw 180 less the parent's 90.
    ExpectNear(child->localEulerAngles(), {0, 90, 0}, 1e-3f);
}

TEST_F(TransformTest, SetParentKeepsTheWorldPoseOrTheLocalOne) {
    Transform* parent = scene.CreateGameObject("parent")->transform();
    parent->SetPosition({5, 0, 0});
    parent->SetEulerAngles({0, 90, 0});
    Transform* a = scene.CreateGameObject("a")->transform();
    a->SetPosition({1, 2, 3});
    a->SetParent(parent, /*worldPositionStays=*/true);
    ExpectNear(a->position(), {1, 2, 3});
    // The parent is turned by 90, so keeping the world rotation means the local one had to change.
    ExpectSameRotation(a->rotation(), kIdentityRotation);

    Transform* b = scene.CreateGameObject("b")->transform();
    b->SetPosition({1, 0, 0});
    b->SetParent(parent, /*worldPositionStays=*/false);
    ExpectNear(b->localPosition(), {1, 0, 0});
    // The parent's yaw turns the local +x into world -z, giving (5, 0, 0) + (0, 0, -1).
    ExpectNear(b->position(), {5, 0, -1});

    // Without the second argument the world pose is kept; keeping local values would put b back at
    // (1, 0, 0).
    b->SetParent(nullptr);
    EXPECT_EQ(b->parent(), nullptr);
    ExpectNear(b->position(), {5, 0, -1});
    EXPECT_EQ(parent->childCount(), 1);
    EXPECT_EQ(scene.roots().size(), 2u);  // parent and b; a sits under parent
}

TEST_F(TransformTest, ChildrenKeepTheirOrderAndFindByPath) {
    Transform* root = scene.CreateGameObject("root")->transform();
    Transform* a = scene.CreateGameObject("a", root)->transform();
    Transform* b = scene.CreateGameObject("b", root)->transform();
    Transform* c = scene.CreateGameObject("c", b)->transform();
    EXPECT_EQ(root->GetChild(0), a);
    EXPECT_EQ(root->GetChild(1), b);
    EXPECT_EQ(b->GetSiblingIndex(), 1);
    EXPECT_EQ(root->Find("b/c"), c);
    // Each part of a path names a direct child, so a grandchild is not found by its bare name.
    EXPECT_EQ(root->Find("c"), nullptr);
    b->SetSiblingIndex(0);
    EXPECT_EQ(root->GetChild(0), b);
    c->SetParent(a);  // a cycle is refused
    // a is c's parent by now, so this would close a loop; the refused call leaves a under root.
    a->SetParent(c);
    EXPECT_EQ(a->parent(), root);
}

TEST_F(TransformTest, LookAtPointsForwardAtTheTarget) {
    Transform* t = scene.CreateGameObject("t")->transform();
    t->SetPosition({1, 1, 1});
    t->LookAt(Vector3(1, 1, 5));
    ExpectNear(t->forward(), Vec3::forward);
    t->LookAt(Vector3(4, 1, 1));
    ExpectNear(t->forward(), Vec3::right);
    // Up is checked too, because forward alone would not reveal a roll.
    ExpectNear(t->up(), Vec3::up);
}

TEST_F(TransformTest, EveryChangeBumpsTheVersion) {
    Transform* t = scene.CreateGameObject("t")->transform();
    const uint32_t v0 = t->version();
    t->SetPosition({1, 0, 0});
    t->SetEulerAngles({0, 10, 0});
    t->SetLocalScale({2, 2, 2});
    // Exactly one per setter, world or local: a setter that went through another and counted twice
    // would fail.
    EXPECT_EQ(t->version(), v0 + 3);
}

TEST_F(TransformTest, AParentFromAnotherSceneIsRefusedWithAMessageAndTheChildOutlivesThatScene) {
    Scene& other = engine.CreateScene("Preview");
    GameObject* foreignParent = other.CreateGameObject("holder");
    // Has to exist before the call below, which logs the error.
    LogCapture log;
    // The object is still created, as a root of its own scene.
    GameObject* child = scene.CreateGameObject("marker", foreignParent->transform());
    EXPECT_EQ(child->transform()->parent(), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "'marker' cannot go under 'holder', which is in another scene"));
    // Can be asked after the unload whether the object lives, which a raw pointer cannot tell.
    Ref<GameObject> childRef(child);
    engine.UnloadScene(other);
    // Gives destruction that waits for a frame the chance to happen before the check.
    engine.Tick(1 / 60.f);
    EXPECT_TRUE(childRef);
    EXPECT_EQ(scene.roots().size(), 1u);
}
