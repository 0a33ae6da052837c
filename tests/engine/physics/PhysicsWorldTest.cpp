// The world as a whole: determinism, separate worlds, gravity and layer settings, which body a collider joins.
#include <cstdint>
#include <cstring>

#include "PhysicsTestScene.h"
#include "RagdollFixture.h"

namespace physics_test {
namespace {

// A fixed little level: a floor, a stack of boxes, a ball thrown at it and a ragdoll launched over it. What it ends
// in: each moving body's position (x, y, z) and rotation (w, x, y, z), in the order the level made them.
std::vector<float> RunLevel(int steps) {
    Engine engine;
    Scene& scene = engine.activeScene();
    MakeBox(scene, "floor", {0.0f, -0.5f, 0.0f}, {30.0f, 1.0f, 30.0f}, false);
    std::vector<GameObject*> moving;
    for (int i = 0; i < 5; ++i) moving.push_back(MakeBox(scene, "box", {0.0f, 0.5f + i * 1.01f, 3.0f}, Vector3(1.0f), true));
    GameObject* ball = MakeSphere(scene, "ball", {0.0f, 2.0f, -4.0f}, 0.3f, 3.0f);
    ball->GetComponent<Rigidbody>()->SetVelocity({0.0f, 1.0f, 9.0f});
    moving.push_back(ball);
    for (GameObject* limb : ragdoll::Build(scene, {2.0f, 0.5f, -2.0f})) moving.push_back(limb);
    moving.back()->GetComponent<Rigidbody>()->SetVelocity({0.0f, 5.0f, 4.0f});
    for (int i = 0; i < steps; ++i) engine.Tick(kStep);
    std::vector<float> state;
    for (GameObject* go : moving) {
        const Vector3 p = go->transform()->position();
        const Quaternion r = go->transform()->rotation();
        state.insert(state.end(), {p.x, p.y, p.z, r.w, r.x, r.y, r.z});
    }
    return state;
}

// FNV-1a over the bits of every number of the state, in order: a change in any one bit shows.
uint64_t HashOf(const std::vector<float>& state) {
    uint64_t hash = 14695981039346656037ull;
    for (const float value : state) {
        uint32_t bits = 0;
        std::memcpy(&bits, &value, sizeof bits);
        for (int byte = 0; byte < 4; ++byte) {
            hash ^= (bits >> (8 * byte)) & 0xffu;
            hash *= 1099511628211ull;
        }
    }
    return hash;
}

TEST(PhysicsDeterminismTest, TwoRunsWithTheSameInputsEndBitIdenticalAfterAThousandSteps) {
    const std::vector<float> first = RunLevel(1000);
    const std::vector<float> second = RunLevel(1000);
    ASSERT_EQ(first.size(), second.size());
    EXPECT_EQ(std::memcmp(first.data(), second.data(), first.size() * sizeof(float)), 0);
    // And something did happen: the ball (the sixth body) left where it was thrown from.
    const Vector3 ball(first[5 * 7], first[5 * 7 + 1], first[5 * 7 + 2]);
    EXPECT_GT(glm::length(ball - Vector3(0.0f, 2.0f, -4.0f)), 1.0f);
}

// The level's end after 1,000 steps, pinned, so that a drift between commits fails and not only one between two runs
// in one process. The hash covers the positions and rotations, bit for bit, of the five boxes, the ball and the
// ragdoll's limbs: it changes with anything that moves them (Bullet, our layer's bodies, colliders, joints and step,
// the ragdoll, this level). A deliberate change to the physics or to this scene updates the constant: the failure
// prints the new hash. It is the same in the release (-O3), debug and asan builds with Debian 12's GCC and Bullet
// 3.24, so it is asserted in every build; another compiler or Bullet version may move it, which is a drift to look at.
constexpr uint64_t kThousandStepsHash = 0xa75428cae2196ad1ull;

TEST(PhysicsDeterminismTest, AThousandStepsEndInThePinnedState) {
    const uint64_t hash = HashOf(RunLevel(1000));
    EXPECT_EQ(hash, kThousandStepsHash) << "the level ended in state 0x" << std::hex << hash;
}

class PhysicsWorldTest : public PhysicsTest {};

TEST_F(PhysicsWorldTest, ASeparateWorldsBodiesNeverTouchTheMainWorlds) {
    Floor();
    GameObject* real = MakeBox(scene, "real", {0.0f, 2.0f, 0.0f}, Vector3(1.0f), true);
    Scene& simulation = engine.CreateScene("Simulation", /*autoSimulation=*/false);
    GameObject* ghost = MakeBox(simulation, "ghost", {0.0f, 2.0f, 0.0f}, Vector3(1.0f), true);
    PhysicsWorld& ghostWorld = PhysicsWorld::Of(simulation);
    ASSERT_NE(&ghostWorld, &world);

    RunSeconds(1.0f);
    EXPECT_EQ(ghost->transform()->position(), Vector3(0.0f, 2.0f, 0.0f)) << "the frame loop leaves it alone";
    EXPECT_NEAR(real->transform()->position().y, 0.5f, 0.05f);

    RaycastHit hit;
    EXPECT_FALSE(ghostWorld.Raycast({0.0f, 10.0f, 0.0f}, Vec3::down, hit, 5.0f)) << "the main world's box is not there";
    for (int i = 0; i < 100; ++i) ghostWorld.Simulate(kStep);
    EXPECT_LT(ghost->transform()->position().y, -5.0f) << "no floor in its world: it falls through";
    EXPECT_NEAR(real->transform()->position().y, 0.5f, 0.05f);
}

TEST_F(PhysicsWorldTest, GravityIsASetting) {
    Scene& moon = engine.CreateScene("Moon", /*autoSimulation=*/false);
    PhysicsSettings settings;
    settings.gravity = {0.0f, -1.62f, 0.0f};
    PhysicsWorld* moonWorld = moon.AddSystem<PhysicsWorld>(settings);
    GameObject* rock = MakeSphere(moon, "rock", {0.0f, 10.0f, 0.0f}, 0.2f);
    for (int i = 0; i < 50; ++i) moonWorld->Simulate(kStep);
    EXPECT_NEAR(rock->GetComponent<Rigidbody>()->velocity().y, -1.62f * 50 * kStep, 1e-3f);
    moonWorld->SetGravity({2.0f, 0.0f, 0.0f});
    for (int i = 0; i < 50; ++i) moonWorld->Simulate(kStep);
    EXPECT_NEAR(rock->GetComponent<Rigidbody>()->velocity().x, 2.0f * 50 * kStep, 1e-3f);
}

TEST_F(PhysicsWorldTest, IgnoredLayerPairsPassThroughEachOther) {
    Floor()->SetLayer(9);
    GameObject* ghost = MakeBox(scene, "ghost", {0.0f, 1.0f, 0.0f}, Vector3(1.0f), true);
    ghost->SetLayer(8);
    world.IgnoreLayerCollision(8, 9);
    EXPECT_TRUE(world.GetIgnoreLayerCollision(9, 8));
    RunSeconds(1.0f);
    EXPECT_LT(ghost->transform()->position().y, -1.0f);
    RaycastHit hit;
    EXPECT_TRUE(world.Raycast({0.0f, 5.0f, 5.0f}, Vec3::down, hit)) << "queries still see both layers";
}

TEST_F(PhysicsWorldTest, AColliderBelongsToTheNearestRigidbodyAboveIt) {
    GameObject* root = scene.CreateGameObject("root");
    root->AddComponent<Rigidbody>();
    GameObject* middle = scene.CreateGameObject("middle", root->transform());
    GameObject* leaf = scene.CreateGameObject("leaf", middle->transform());
    auto* onRoot = root->AddComponent<BoxCollider>();
    auto* onLeaf = leaf->AddComponent<SphereCollider>();
    Run(1);
    EXPECT_EQ(onRoot->attachedRigidbody(), root->GetComponent<Rigidbody>());
    EXPECT_EQ(onLeaf->attachedRigidbody(), root->GetComponent<Rigidbody>());
    // A body in between takes the leaf; removing it hands the leaf back.
    auto* middleBody = middle->AddComponent<Rigidbody>();
    Run(1);
    EXPECT_EQ(onLeaf->attachedRigidbody(), middleBody);
    Destroy(middleBody);
    Run(2);
    EXPECT_EQ(onLeaf->attachedRigidbody(), root->GetComponent<Rigidbody>());
    // No body above: static.
    Destroy(root->GetComponent<Rigidbody>());
    Run(2);
    EXPECT_EQ(onLeaf->attachedRigidbody(), nullptr);
    EXPECT_EQ(world.bodyCount(), 0);
    EXPECT_EQ(world.colliderCount(), 2);
}

TEST_F(PhysicsWorldTest, AddingARigidbodyToAStaticColliderMakesItFallAndRemovingItStopsIt) {
    GameObject* box = MakeBox(scene, "box", {0.0f, 10.0f, 0.0f}, Vector3(1.0f), false);
    Run(10);
    EXPECT_EQ(box->transform()->position().y, 10.0f);
    box->AddComponent<Rigidbody>();
    Run(10);
    EXPECT_LT(box->transform()->position().y, 9.9f);
    Destroy(box->GetComponent<Rigidbody>());
    Run(1);  // gone at the end of this frame
    const float fallen = box->transform()->position().y;
    Run(10);
    EXPECT_EQ(box->transform()->position().y, fallen);
    RaycastHit hit;
    ASSERT_TRUE(world.Raycast({0.0f, 20.0f, 0.0f}, Vec3::down, hit));
    EXPECT_NEAR(hit.point.y, fallen + 0.5f, 1e-3f) << "the static collider is where the body stopped";
}

TEST_F(PhysicsWorldTest, ACompoundBodyTurnsAboutItsOwnOriginAndCollidesWithEveryPart) {
    Floor();
    GameObject* dumbbell = scene.CreateGameObject("dumbbell");
    dumbbell->transform()->SetPosition({0.0f, 3.0f, 0.0f});
    for (float x : {-1.0f, 1.0f}) {
        GameObject* end = scene.CreateGameObject("end", dumbbell->transform());
        end->transform()->SetLocalPosition({x, 0.0f, 0.0f});
        end->AddComponent<SphereCollider>()->SetRadius(0.3f);
    }
    dumbbell->AddComponent<Rigidbody>();
    RunSeconds(2.0f);
    // Resting on both balls: level, its origin 0.3 above the floor.
    EXPECT_NEAR(dumbbell->transform()->position().y, 0.3f, 0.03f);
    EXPECT_LT(AngleBetween(dumbbell->transform()->rotation(), kIdentityRotation), 2.0f);
}

}  // namespace
}  // namespace physics_test
