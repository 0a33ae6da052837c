// The simulated prediction with real Bullet worlds: the separate scene and its copies of the obstacles, the ghost
// throw that matches the real one step for step, and a scene that leaves nothing behind.
#include "subsystems/aiming/Projection.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/MeshFactory.h"
#include "engine/render/MeshRenderer.h"
#include "engine/time/Time.h"
#include "subsystems/aiming/PlayerTrajectory.h"

namespace {

using engine::GameObject;
using engine::Vector3;

// The simulated and the real throw are both made from this one template. They can only match step
// for step while radius, mass and collider are the same on both sides.
engine::Prefab BallTemplate() {
    return {"Ball", [](GameObject& root) {
                root.AddComponent<engine::SphereCollider>()->SetRadius(0.2f);
                root.AddComponent<engine::Rigidbody>()->SetMass(0.5f);
                root.AddComponent<engine::MeshRenderer>()->mesh = engine::Meshes::Sphere(0.2f);
            }};
}

// The members build the source scene in declaration order, and that order matters: Obstacle()
// parents to obstacles, so obstacles must come before wall, floor and mover, and all of them need
// scene. The tests then call Frame() once to get the simulation scene before they ask the
// projection for it or for a path.
class ProjectionTest : public ::testing::Test {
protected:
    engine::Engine engine;
    engine::Scene& scene = engine.activeScene();
    GameObject* obstacles = scene.CreateGameObject("Obstacles");
    GameObject* wall = Obstacle("Wall", {0, 1, 4}, {6, 4, 0.5f});
    GameObject* floor = Obstacle("Floor", {0, -0.5f, 2}, {6, 1, 10});
    GameObject* mover = Obstacle("Mover", {3, 1, 2}, {1, 1, 1});
    GameObject* lineObject = scene.CreateGameObject("Prediction");
    engine::LineRenderer* line = lineObject->AddComponent<engine::LineRenderer>();
    Projection* projection = lineObject->AddComponent<Projection>();

    // The projection gets its line, obstacle parent and step count here, before any test ticks the
    // engine, because the first frame builds the copies from them. The mover is the one obstacle
    // with a body; being kinematic, it is not pulled down by gravity and moves only when a test
    // moves it.
    ProjectionTest() {
        obstacles->transform()->SetLocalScale({1, 1, 1});
        auto* body = mover->AddComponent<engine::Rigidbody>();
        body->SetIsKinematic(true);
        projection->_line = line;
        projection->_obstaclesParent = obstacles->transform();
        projection->_maxPhysicsFrameIterations = 60;
    }
    GameObject* Obstacle(const char* name, Vector3 position, Vector3 size) {
        GameObject* go = scene.CreateGameObject(name, obstacles->transform());
        go->transform()->SetPosition(position);
        // The small turn gives the copies a rotation to reproduce; with unturned sources a copy
        // that ignored rotation would still pass.
        go->transform()->SetEulerAngles({0, 10, 0});
        go->AddComponent<engine::BoxCollider>()->SetSize(size);
        go->AddComponent<engine::MeshRenderer>()->mesh = engine::Meshes::Box(size);
        return go;
    }
    // Advances by exactly one fixed step, so that one call stands for one physics step and frame i
    // can be set against predicted point i.
    void Frame() { engine.Tick(engine::Time::fixedDeltaTime()); }
    // Looks only at the roots of the simulation scene and matches by name, so obstacle names must
    // stay distinct: with two alike, the first is returned. Gives null when there is no match.
    GameObject* CopyOf(const GameObject* source) const {
        for (engine::GameObject* root : projection->simulationScene()->roots())
            if (root->name == source->name) return root;
        return nullptr;
    }
};

TEST_F(ProjectionTest, BeforeTheFirstFrameItBuildsASimulationSceneOfUnseenCopies) {
    Frame();
    engine::Scene* simulation = projection->simulationScene();
    ASSERT_NE(simulation, nullptr);
    EXPECT_EQ(simulation->name(), "Simulation");
    EXPECT_FALSE(simulation->autoSimulation);
    EXPECT_EQ(simulation->GetSystem<engine::PhysicsWorld>(), projection->physicsScene());
    // Wall, floor and mover are roots themselves; their parent "Obstacles" has no copy.
    EXPECT_EQ(simulation->roots().size(), 3u);
    for (const GameObject* source : {wall, floor, mover}) {
        GameObject* copy = CopyOf(source);
        ASSERT_NE(copy, nullptr) << source->name;
        EXPECT_EQ(copy->transform()->position(), source->transform()->position()) << source->name;
        EXPECT_FLOAT_EQ(engine::AngleBetween(copy->transform()->rotation(), source->transform()->rotation()), 0);
        EXPECT_EQ(copy->GetComponent<engine::BoxCollider>()->size(),
                  source->GetComponent<engine::BoxCollider>()->size());
        EXPECT_FALSE(copy->GetComponent<engine::MeshRenderer>()->enabled()) << source->name;
    }
    // The list of enabled renderers is not tied to one scene, so each entry is checked for the
    // scene its object belongs to.
    for (const engine::Renderer* r : engine::Renderer::enabledRenderers())
        EXPECT_NE(&r->gameObject()->scene(), simulation) << "the simulation scene draws nothing";
    // Only the copy with a body follows its source; the static ones stay as they were made.
    ASSERT_EQ(projection->spawnedObjects().size(), 1u);
    EXPECT_EQ(projection->spawnedObjects()[0].first.Get(), mover->transform());
    EXPECT_EQ(projection->spawnedObjects()[0].second.Get(), CopyOf(mover)->transform());
}

TEST_F(ProjectionTest, ACopyWithABodyFollowsItsSourceEveryFrame) {
    Frame();
    // Both a source with a body and one without are moved before the same frame. The mover's copy
    // must take the new pose, while the wall's copy must keep z = 4 although its source now stands
    // at z = 8.
    mover->transform()->SetPositionAndRotation({-2, 3, 1}, engine::EulerToQuaternion({0, 45, 0}));
    wall->transform()->SetPosition({0, 1, 8});
    Frame();
    EXPECT_EQ(CopyOf(mover)->transform()->position(), Vector3(-2, 3, 1));
    EXPECT_NEAR(engine::AngleBetween(CopyOf(mover)->transform()->rotation(), engine::EulerToQuaternion({0, 45, 0})), 0,
                1e-3f);
    EXPECT_EQ(CopyOf(wall)->transform()->position(), Vector3(0, 1, 4)) << "a static copy stays";
}

TEST_F(ProjectionTest, ThePredictionIsTheRealThrowStepForStep) {
    Frame();
    const engine::Prefab ball = BallTemplate();
    const Vector3 from{0.5f, 1.5f, 0};
    const Vector3 impulse{0.2f, 1.5f, 3};  // N*s: towards the wall, bouncing off it onto the floor
    projection->SimulateTrajectory(ball, from, impulse);
    // One point is stored for each simulated step, so the count equals _maxPhysicsFrameIterations.
    // The loop below relies on this when it reads points 0 to 59.
    ASSERT_EQ(line->positionCount(), 60);

    GameObject* real = scene.Instantiate(ball, from, engine::kIdentityRotation);
    // The same impulse goes to the real ball: {0.2, 1.5, 3} N*s on 0.5 kg gives a starting
    // velocity of {0.4, 3, 6} m/s.
    real->GetComponent<engine::Rigidbody>()->AddForce(impulse, engine::ForceMode::Impulse);
    float nearestToWall = 100;
    for (int i = 0; i < 60; ++i) {
        // The frame runs before the comparison, because point 0 is the position after the first
        // step and not the starting point.
        Frame();
        const Vector3 p = real->transform()->position();
        EXPECT_NEAR(glm::length(line->GetPosition(i) - p), 0, 1e-3f) << "step " << i;
        // 3.75 is the wall's centre at z = 4 less half its 0.5 thickness, leaving its turn out of
        // account. The distance is taken from the ball's centre. Without this check the test could
        // pass on a throw that never met an obstacle.
        nearestToWall = std::min(nearestToWall, 3.75f - p.z);
    }
    EXPECT_LT(nearestToWall, 0.3f) << "the throw did reach the wall";
}

TEST_F(ProjectionTest, TheGhostIsGoneWhenTheCallReturnsAndTheFrameLoopNeverStepsTheScene) {
    Frame();
    engine::Scene& simulation = *projection->simulationScene();
    // Counted after the scene is built but before any throw, so a ghost left over from the calls
    // below would show as a higher number.
    const size_t objects = simulation.objectCount();
    const engine::Prefab ball = BallTemplate();
    for (int i = 0; i < 3; ++i) projection->SimulateTrajectory(ball, {0, 1, 0}, {0, 0, 1});
    EXPECT_EQ(simulation.objectCount(), objects);
    EXPECT_EQ(projection->physicsScene()->bodyCount(), 1) << "the mover's copy alone";
    // Three calls from one spot draw the same path: no earlier ghost is left in the way.
    const Vector3 end = line->GetPosition(59);
    projection->SimulateTrajectory(ball, {0, 1, 0}, {0, 0, 1});
    EXPECT_EQ(line->GetPosition(59), end);

    // A body in the simulation that nothing puts back: only a step by hand would move it.
    GameObject* loose = CopyOf(floor);
    // The floor's copy was made without a body and so is not among the followed pairs. Given one
    // now, it is free to fall and is not reset to its source each frame.
    loose->AddComponent<engine::Rigidbody>();
    const Vector3 before = loose->transform()->position();
    for (int i = 0; i < 10; ++i) Frame();
    EXPECT_EQ(loose->transform()->position(), before) << "it would have fallen had the frame loop stepped it";
}

TEST_F(ProjectionTest, TheSimulationSceneGoesWithTheComponent) {
    Frame();
    // Proves that the scene can be found under this name first; otherwise the null result at the
    // end would prove nothing.
    ASSERT_NE(engine.FindScene("Simulation"), nullptr);
    engine::Destroy(lineObject);
    Frame();
    EXPECT_EQ(engine.FindScene("Simulation"), nullptr);
}

// Here the projection is driven by PlayerTrajectory instead of by the test, and no obstacle parent
// is set, so the throw is free flight. That makes both the first and the last point computable by
// hand from power, mass and facing.
TEST(ProjectionPlayerTest, WithUseProjectileThePlayersPathIsTheSimulatedThrowAlongItsFacing) {
    engine::Engine engine;
    engine::Scene& scene = engine.activeScene();
    Korvane::FloatVariable power{2};
    GameObject* start = scene.CreateGameObject("Start");
    start->transform()->SetPosition({0, 2, 0});
    start->transform()->SetEulerAngles({-45, 0, 0});
    GameObject* goal = scene.CreateGameObject("Target");
    GameObject* go = scene.CreateGameObject("Path");
    auto* line = go->AddComponent<engine::LineRenderer>();
    auto* projection = go->AddComponent<Projection>();
    projection->_line = line;
    projection->_maxPhysicsFrameIterations = 30;
    auto* path = go->AddComponent<PlayerTrajectory>();
    path->startPoint = start->transform();
    path->target = goal->transform();
    path->power = &power;
    path->ball = BallTemplate();
    path->_projection = projection;
    path->useProjectile = true;
    engine.Tick(engine::Time::fixedDeltaTime());
    ASSERT_EQ(line->positionCount(), 30);
    // 2 N*s on 0.5 kg: 4 m/s along the facing, 45 degrees up towards +z; Bullet steps the velocity first.
    const Vector3 v = start->transform()->forward() * 4.0f;
    const float dt = engine::Time::fixedDeltaTime();
    // Since the velocity changes before the position does, the first step already drops by the
    // full g * dt * dt. The closed form g * dt * dt / 2 would give half of that and miss the
    // tolerance.
    const Vector3 firstStep = v * dt + Vector3{0, -9.81f * dt * dt, 0};
    EXPECT_NEAR(glm::length(line->GetPosition(0) - (Vector3{0, 2, 0} + firstStep)), 0, 1e-4f);
    // Point 29 is the position after 30 steps, hence the factor 30. Gravity does not touch z, so
    // it grows by the same v.z * dt, with v.z about 2.83 m/s, at each step.
    EXPECT_NEAR(line->GetPosition(29).z, v.z * 30 * dt, 1e-3f) << "nothing in the way: it flies on";
}

}  // namespace
