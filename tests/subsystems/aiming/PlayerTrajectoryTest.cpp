// The aimed path against the real Bullet world: the launch data that reach the target over the apex, the drawn
// path cut at the first hit or below y = -1, the paths that cannot be drawn, and the space key's test ball.
#include "subsystems/aiming/PlayerTrajectory.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/input/ScriptedInput.h"
#include "engine/log/LogCapture.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "support/VectorNear.h"

namespace {

using engine::GameObject;
using engine::Vector3;
using test_support::ExpectNear;

constexpr int kLayer = 8;

// The mass is captured by value because the builder runs later, when a ball is thrown, after this
// function has returned.
engine::Prefab BallTemplate(float mass) {
    return {"Ball", [mass](GameObject& root) {
                root.AddComponent<engine::SphereCollider>()->SetRadius(0.1f);
                root.AddComponent<engine::Rigidbody>()->SetMass(mass);
            }};
}

// The members are initialised in the order they stand: the scene needs the engine, the world and
// the objects need the scene, and the path's object must exist before its components. Start and
// target begin at the same height, so height alone then sets the apex above the start.
class PlayerTrajectoryTest : public ::testing::Test {
protected:
    engine::Engine engine;
    engine::Scene& scene = engine.activeScene();
    engine::PhysicsWorld& world = engine::PhysicsWorld::Of(scene);
    engine::ScriptedInput input;
    Korvane::FloatVariable power{6};
    GameObject* start = scene.CreateGameObject("Start");
    GameObject* goal = scene.CreateGameObject("Target");
    GameObject* lineObject = scene.CreateGameObject("Path");
    engine::LineRenderer* line = lineObject->AddComponent<engine::LineRenderer>();
    PlayerTrajectory* path = lineObject->AddComponent<PlayerTrajectory>();

    PlayerTrajectoryTest() {
        input.Install();
        start->transform()->SetPosition({0, 1, 0});
        goal->transform()->SetPosition({2, 1, 6});
        path->startPoint = start->transform();
        path->target = goal->transform();
        path->power = &power;
        path->line = line;
        path->height = 2;
        path->layerMask = engine::LayerMask::Of(kLayer);
        path->ball = BallTemplate(2);
    }
    void Frame() { engine.Tick(0.02f); }
    // Signed: negative while gravity pulls down, which is why the apex time below divides by
    // -Gravity().
    float Gravity() const { return world.gravity().y; }
    // Where the launch data put the ball after t seconds.
    Vector3 Along(const PlayerTrajectory::LaunchData& data, float t) const {
        // The closed form p + v t + g t^2 / 2, worked out apart from the path's own code, so that
        // the drawn points can be checked against it.
        return start->transform()->position() + data.initialVelocity * t + Vector3{0, 0.5f * Gravity() * t * t, 0};
    }
};

// The height counts from the target, not from the start: the target 1.5 higher with height 1 needs
// a rise of 2.5, and the one 3 lower with 3.5 needs just 0.5.
TEST_F(PlayerTrajectoryTest, TheLaunchDataReachTheTargetAtTheirTimeOverTheApex) {
    struct Case {
        const char* name;
        Vector3 target;
        float height;
    };
    const std::vector<Case> cases = {
        {"level ahead", {0, 1, 6}, 2},
        {"up and to the side", {3, 2.5f, 4}, 1},
        {"down and back", {-1, -2, -5}, 3.5f},
    };
    for (const Case& c : cases) {
        goal->transform()->SetPosition(c.target);
        path->height = c.height;
        Frame();
        const float dy = c.target.y - 1;
        EXPECT_FLOAT_EQ(path->apexAboveStart(), c.height + dy) << c.name;
        const PlayerTrajectory::LaunchData data = path->CalculateLaunchData();
        ExpectNear(Along(data, data.timeToTarget), c.target, 1e-4f, c.name);
        // Its highest point is `height` above the target.
        const float tApex = data.initialVelocity.y / -Gravity();
        EXPECT_NEAR(Along(data, tApex).y, c.target.y + c.height, 1e-4f) << c.name;
    }
}

TEST_F(PlayerTrajectoryTest, ThePathStartsAtTheStartPointAndFallsPastTheTargetToBelowMinusOne) {
    // Ten steps over the flight time put the target on point 9, and the same step goes on past it
    // until the path is below -1.
    path->resolution = 10;
    Frame();
    const PlayerTrajectory::LaunchData data = path->CalculateLaunchData();
    ASSERT_GE(line->positionCount(), 10);
    EXPECT_EQ(line->GetPosition(0), Vector3(0, 1, 0));
    // Point k is at T (k + 1) / resolution: the second point is two steps in, and the target comes at k = 9.
    for (int k = 1; k < line->positionCount(); ++k)
        ExpectNear(line->GetPosition(k), Along(data, data.timeToTarget * static_cast<float>(k + 1) / 10), 1e-4f,
                   "a point of the path");
    ExpectNear(line->GetPosition(9), {2, 1, 6}, 1e-4f, "the target");
    const int last = line->positionCount() - 1;
    EXPECT_LT(line->GetPosition(last).y, -1);
    EXPECT_GE(line->GetPosition(last - 1).y, -1) << "it stops at the first point below -1";
}

TEST_F(PlayerTrajectoryTest, ThePathEndsOnTheFirstThingItsRaysMeet) {
    GameObject* wall = scene.CreateGameObject("Wall");
    // Puts the wall on the path's mask. The glass is left on its default layer and would cut the
    // path at z = 1.4 if it counted.
    wall->SetLayer(kLayer);
    wall->transform()->SetPosition({0, 0, 3});
    wall->AddComponent<engine::BoxCollider>()->SetSize({20, 20, 0.2f});
    GameObject* offMask = scene.CreateGameObject("Glass");
    offMask->transform()->SetPosition({0, 0, 1.5f});
    offMask->AddComponent<engine::BoxCollider>()->SetSize({20, 20, 0.2f});
    Frame();
    const int last = line->positionCount() - 1;
    EXPECT_NEAR(line->GetPosition(last).z, 2.9f, 1e-3f) << "the wall's near face; the glass is off the mask";
    EXPECT_LT(last, path->resolution - 1) << "short of the target";
}

TEST_F(PlayerTrajectoryTest, PathsThatCannotBeDrawnStopEarly) {
    struct Case {
        const char* name;
        float height;
        int resolution;
        Vector3 gravity;
        int points;
        bool logsNull;
    };
    const std::vector<Case> cases = {
        {"a target above the apex", -0.5f, 30, {0, -9.81f, 0}, 1, true},
        {"no downward gravity", 2, 30, {0, 0, 0}, 1, true},
        {"no steps", 2, 0, {0, -9.81f, 0}, 1, false},
        // Under upward gravity a target above the apex has a finite time, and the path climbs for ever.
        {"a path that never comes down", -0.5f, 30, {0, 9.81f, 0}, PlayerTrajectory::kMaxPathPoints, false},
    };
    for (const Case& c : cases) {
        world.SetGravity(c.gravity);
        path->height = c.height;
        path->resolution = c.resolution;
        // A new capture for each case, so a Null logged by an earlier one cannot be found again.
        engine::LogCapture log;
        Frame();
        EXPECT_EQ(line->positionCount(), c.points) << c.name;
        EXPECT_EQ(line->GetPosition(0), Vector3(0, 1, 0)) << c.name;
        EXPECT_EQ(log.Contains(engine::LogLevel::Info, "Null"), c.logsNull) << c.name;
    }
}

TEST_F(PlayerTrajectoryTest, TheSpaceKeyThrowsATestBallAlongTheFacingWithThePower) {
    start->transform()->SetEulerAngles({-30, 90, 0});  // towards +x, 30 degrees up
    Frame();
    EXPECT_EQ(scene.Find("Ball"), nullptr);
    input.SetKey(engine::KeyCode::Space, true);
    Frame();
    GameObject* ball = scene.Find("Ball");
    ASSERT_NE(ball, nullptr);
    const Vector3 v = ball->GetComponent<engine::Rigidbody>()->velocity();
    // Power 6 on a mass of 2 gives a speed of 3, here (2.6, 1.5, 0). The tolerance leaves room for
    // one 0.02 s step of gravity, about 0.2.
    ExpectNear(v, start->transform()->forward() * 3.0f, 0.25f, "the ball's velocity");
    EXPECT_EQ(ball->transform()->position(), Vector3(0, 1, 0)) << "thrown from the start";
    Frame();  // held, not pressed again
    std::vector<engine::Rigidbody*> bodies;
    scene.FindObjectsOfType(bodies);
    // The thrown ball holds the scene's only Rigidbody, so one body means the held key threw no
    // second ball.
    EXPECT_EQ(bodies.size(), 1u);
}

}  // namespace
