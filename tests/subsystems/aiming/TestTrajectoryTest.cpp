// The trajectory probe against the real Bullet world: the world launch velocity along the facing, the sampled
// arc p0 + v t + g t^2 / 2, and its first hit.
#include "subsystems/aiming/TestTrajectory.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/log/LogCapture.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "support/ProbeRig.h"

namespace {

using engine::GameObject;
using engine::Vector3;

// The layer in the probe's mask. An object has to be put on it to be hit; one left on the default
// layer is passed through.
constexpr int kLayer = 8;

// The rig holds the shared variables, the line and the probe, and the references here are short
// names for its parts. A test sets aim, calls StartTrajectory(), advances with Step() and then
// reads launch, hitObject and the line. The rig needs scene, so it must be declared after it.
class TestTrajectoryTest : public ::testing::Test {
protected:
    engine::Engine engine;
    engine::Scene& scene = engine.activeScene();
    engine::PhysicsWorld& world = engine::PhysicsWorld::Of(scene);
    test_support::ProbeRig rig{scene, engine::LayerMask::Of(kLayer), "Probe"};
    Korvane::BoolVariable& isGamePlayStarted = rig.isGamePlayStarted;
    Korvane::Vector3Variable& aim = rig.aim;
    Korvane::Vector3Variable& launch = rig.launch;
    Korvane::ObjectVariable& hitObject = rig.hitObject;
    engine::LineRenderer* line = rig.line;
    TestTrajectory* probe = rig.probe;

    // Fifty samples is what the tests mean by a full, unobstructed arc; their counts of 50 and
    // sample times of i / 50 depend on it.
    TestTrajectoryTest() { probe->amount = 50; }
    // A static box: `top` is the height of its upper face, `zFrom`..`zTo` its extent along the track.
    GameObject* Box(float top, float zFrom, float zTo, int layer = kLayer) {
        GameObject* go = scene.CreateGameObject("Box");
        go->SetLayer(layer);
        // The box is 1 high, so its centre lies 0.5 under the top. Box(0.2, 4, 5) is centred at
        // (0, -0.3, 4.5) with a depth of 1.
        go->transform()->SetPosition({0, top - 0.5f, (zFrom + zTo) * 0.5f});
        go->AddComponent<engine::BoxCollider>()->SetSize({4, 1, zTo - zFrom});
        return go;
    }
    void Step() { engine.Tick(0.02f); }
    // Needs at least one point on the line; on an empty one the index would be -1.
    Vector3 Last() const { return line->GetPosition(line->positionCount() - 1); }
};

// The aim's z is multiplied by the facing's x and z, while its y goes through untouched. Tilted up
// by 60 degrees the facing's z is 0.5, so 4 becomes 2 and the upward part remains 3.
TEST_F(TestTrajectoryTest, TheWorldVelocityRunsAlongTheLaunchPointsFacing) {
    struct Case {
        const char* name;
        Vector3 euler;
        Vector3 expected;
    };
    // Aim (0, 3, 4): 3 up, 4 along the facing.
    const std::vector<Case> cases = {
        {"straight down the track", {0, 0, 0}, {0, 3, 4}},
        {"turned right", {0, 90, 0}, {4, 3, 0}},
        {"turned back", {0, 180, 0}, {0, 3, -4}},
        {"turned left by half", {0, -45, 0}, {-4 * std::sqrt(0.5f), 3, 4 * std::sqrt(0.5f)}},
        // A tilted facing is not flattened: its x and z are used as they are.
        {"tilted up by 60 degrees", {-60, 0, 0}, {0, 3, 2}},
    };
    aim.SetValue({0, 3, 4});
    probe->StartTrajectory();
    // The charge is started once, before the loop: a running probe must pick up the new facing at
    // each step.
    for (const Case& c : cases) {
        line->transform()->SetEulerAngles(c.euler);
        Step();
        EXPECT_NEAR(launch.Value().x, c.expected.x, 1e-4f) << c.name;
        EXPECT_NEAR(launch.Value().y, c.expected.y, 1e-4f) << c.name;
        EXPECT_NEAR(launch.Value().z, c.expected.z, 1e-4f) << c.name;
    }
}

TEST_F(TestTrajectoryTest, TheArcEndsOnTheBoxWhereTheClosedFormSaysItComesDown) {
    // Only what reaches above the launch height is probed, so each box top lies `rise` above the launch point.
    struct Case {
        const char* name;
        float power;
        float rise;
    };
    const std::vector<Case> cases = {
        {"a long hop onto a box a little higher", 5, 0.5f},
        {"a short hop onto a box just above", 2, 0.05f},
        {"a steep hop high up", 7, 2.0f},
    };
    constexpr float kTop = 0.2f;
    // A new case must satisfy power * power >= 2 * g * rise, or the arc never gets that high and
    // the root has no real value. The steep hop passes with 49 against about 39.2.
    for (const Case& c : cases) {
        const float g = -world.gravity().y;
        // y(t) = p t - g t^2 / 2 comes down to `rise` at the larger root; z(t) = p t.
        const float t = (c.power + std::sqrt(c.power * c.power - 2 * g * c.rise)) / g;
        // For power 5 and rise 0.5, t is about 0.907 s and z about 4.53. The box reaches half a
        // unit to either side of that point, so the arc comes down on its top.
        const float z = c.power * t;
        GameObject* box = Box(kTop, z - 0.5f, z + 0.5f);
        // The box top stays at 0.2 in every case and the launch point is lowered instead: a rise
        // of 0.5 puts it at y = -0.3.
        line->transform()->SetPosition({0, kTop - c.rise, 0});
        aim.SetValue({0, c.power, c.power});
        probe->StartTrajectory();
        Step();
        EXPECT_EQ(hitObject.Value().Get(), box) << c.name;
        EXPECT_NEAR(Last().y, kTop, 1e-3f) << c.name;
        // Looser than the height check because the hit is found on the straight chord between two
        // samples, which meets the top slightly off the point where the curve does.
        EXPECT_NEAR(Last().z, z, 0.02f) << c.name;
        EXPECT_TRUE(probe->hasHit()) << c.name;
        EXPECT_EQ(probe->hitPoint(), Last()) << c.name;
        EXPECT_NEAR(probe->hitNormal().y, 1, 1e-4f) << c.name << ": the box's top faces up";
        EXPECT_LT(line->positionCount(), probe->amount) << c.name;
        // Removed at once, so that the next case's arc cannot strike this box.
        engine::DestroyImmediate(box);
    }
}

TEST_F(TestTrajectoryTest, AClearArcHasEveryPointOnTheParabolaAndNoTarget) {
    aim.SetValue({0, 4, 4});
    line->transform()->SetPosition({1, 2, 3});
    hitObject.SetValue(Box(0.0f, 100, 101));  // a stale report is cleared
    probe->StartTrajectory();
    Step();
    ASSERT_EQ(line->positionCount(), 50);
    EXPECT_EQ(hitObject.Value().Get(), nullptr);
    EXPECT_FALSE(probe->hasHit());
    const float g = world.gravity().y;
    // T is the time of flight back to launch height, 2 * 4 / 9.81 or about 0.815 s. Samples lie at
    // T * i / 50, so the last, number 49, stops just short of that height.
    const float T = 2 * (-4 / g);
    for (int i : {0, 1, 25, 49}) {
        const float t = T * static_cast<float>(i) / 50.0f;
        const Vector3 expected = Vector3{1, 2, 3} + Vector3{0, 4, 4} * t + Vector3{0, g, 0} * (t * t * 0.5f);
        EXPECT_NEAR(glm::length(line->GetPosition(i) - expected), 0, 1e-4f) << "sample " << i;
    }
}

// The near face is at 0.15 - 0.05 = 0.1. With power 5 the samples are about 0.102 apart in z, so
// the very first chord already crosses it and just two points remain. A lower power or a larger
// amount would move the hit to a later chord.
TEST_F(TestTrajectoryTest, AWallRightAheadLeavesTheLaunchPointAndTheHitPoint) {
    GameObject* wall = scene.CreateGameObject("Wall");
    wall->SetLayer(kLayer);
    wall->transform()->SetPosition({0, 0, 0.15f});
    wall->AddComponent<engine::BoxCollider>()->SetSize({4, 4, 0.1f});
    aim.SetValue({0, 5, 5});
    engine::LogCapture log;
    probe->StartTrajectory();
    Step();
    ASSERT_EQ(line->positionCount(), 2);
    EXPECT_EQ(line->GetPosition(0), Vector3(0, 0, 0));
    EXPECT_NEAR(line->GetPosition(1).z, 0.1f, 1e-3f) << "the wall's near face";
    EXPECT_NEAR(probe->hitNormal().z, -1, 1e-4f) << "which faces the launch";
    EXPECT_EQ(hitObject.Value().Get(), wall);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "hit"));
}

// Only the child is on the probed layer and has a collider, so the ray finds the part, yet the
// report names the parent that owns the body. The body is kinematic to stay in place during the
// step.
TEST_F(TestTrajectoryTest, AColliderOfARigidBodyReportsTheBodysObject) {
    GameObject* body = scene.CreateGameObject("Body");
    body->transform()->SetPosition({0, 0, 0.15f});
    body->AddComponent<engine::Rigidbody>()->SetIsKinematic(true);
    GameObject* part = scene.CreateGameObject("Part", body->transform());
    part->SetLayer(kLayer);
    part->AddComponent<engine::BoxCollider>()->SetSize({4, 4, 0.1f});
    aim.SetValue({0, 5, 5});
    probe->StartTrajectory();
    Step();
    EXPECT_EQ(hitObject.Value().Get(), body);
}

// The wall stands where the one that was hit stood, with only SetLayer left out, so the layer
// alone explains the full 50 points.
TEST_F(TestTrajectoryTest, ObjectsOffTheMaskAreNotHit) {
    GameObject* wall = scene.CreateGameObject("Wall");
    wall->transform()->SetPosition({0, 0, 0.15f});
    wall->AddComponent<engine::BoxCollider>()->SetSize({4, 4, 0.1f});  // default layer
    aim.SetValue({0, 5, 5});
    probe->StartTrajectory();
    Step();
    EXPECT_EQ(line->positionCount(), 50);
    EXPECT_EQ(hitObject.Value().Get(), nullptr);
}

// With no upward speed the time of flight is 0, which puts all the samples on one spot. The line
// keeps its full count all the same.
TEST_F(TestTrajectoryTest, NoPowerPutsEverySampleOnTheLaunchPointAndHitsNothing) {
    Box(0.5f, -1, 1);  // all around the launch point: zero-length chords still hit nothing
    line->transform()->SetPosition({0, 0, 0});
    aim.SetValue({0, 0, 0});
    probe->StartTrajectory();
    Step();
    ASSERT_EQ(line->positionCount(), 50);
    EXPECT_EQ(line->GetPosition(49), Vector3(0, 0, 0));
    EXPECT_EQ(hitObject.Value().Get(), nullptr);
}

TEST_F(TestTrajectoryTest, AChargeStartsWithAHundredPointsThatTheNextStepReplaces) {
    aim.SetValue({0, 4, 4});
    probe->StartTrajectory();
    // Checked before any step: these points come from StartTrajectory() itself, and the step then
    // sets the count to amount.
    EXPECT_EQ(line->positionCount(), TestTrajectory::kStartPoints);
    EXPECT_EQ(line->GetPosition(99), Vector3(0, 0, 0));
    Step();
    EXPECT_EQ(line->positionCount(), 50);
}

// With amount 0 no arc is probed, so there is no result to replace the old report, unlike a clear
// arc, which sets it to null. The velocity does not depend on the samples and is written anyway.
TEST_F(TestTrajectoryTest, WithNoSamplesTheLineEmptiesAndTheLastReportStays) {
    GameObject* old = Box(0, 50, 51);
    hitObject.SetValue(old);
    probe->amount = 0;
    aim.SetValue({0, 4, 4});
    probe->StartTrajectory();
    Step();
    EXPECT_EQ(line->positionCount(), 0);
    EXPECT_EQ(hitObject.Value().Get(), old);
    EXPECT_EQ(launch.Value(), Vector3(0, 4, 4)) << "the world velocity is still published";
}

TEST_F(TestTrajectoryTest, FinishingStopsTheProbeAndClearsItsReportEvenWhenIdle) {
    hitObject.SetValue(Box(0, 50, 51));
    // Called without a start before it: finishing must clear a report it did not make itself.
    probe->FinishTrajectory();
    EXPECT_EQ(hitObject.Value().Get(), nullptr);
    EXPECT_FALSE(probe->running());

    aim.SetValue({0, 4, 4});
    probe->StartTrajectory();
    Step();
    probe->FinishTrajectory();
    EXPECT_EQ(line->positionCount(), 0);
    // The aim changes after the finish, so a probe still at work would publish (0, 6, 6) in place
    // of the old (0, 4, 4).
    aim.SetValue({0, 6, 6});
    Step();
    EXPECT_EQ(line->positionCount(), 0) << "an idle probe draws nothing";
    EXPECT_EQ(launch.Value(), Vector3(0, 4, 4)) << "and publishes nothing new";
}

// The flag holds back the drawing without ending the charge: once it turns true the next step
// draws, with no second StartTrajectory().
TEST_F(TestTrajectoryTest, BeforeGameplayStartsTheLineIsEmptiedEveryStep) {
    isGamePlayStarted.SetValue(false);
    aim.SetValue({0, 4, 4});
    probe->StartTrajectory();
    Step();
    EXPECT_EQ(line->positionCount(), 0);
    isGamePlayStarted.SetValue(true);
    Step();
    EXPECT_EQ(line->positionCount(), 50) << "a running probe draws once gameplay starts";
}

TEST_F(TestTrajectoryTest, TheHitFollowsThePowerFromOneStepToTheNext) {
    // Tops 0.3 above the launch point: power 3 comes down at z = 1.46, power 5 at z = 4.78.
    GameObject* nearBox = Box(0.3f, 1.0f, 3.0f);
    // The power 5 arc passes well above the near box, about 1.2 high at its far edge z = 3 against
    // a top of 0.3, so the far box is the first thing it meets.
    GameObject* farBox = Box(0.3f, 4.0f, 7.0f);
    probe->StartTrajectory();
    aim.SetValue({0, 3, 3});
    Step();
    EXPECT_EQ(hitObject.Value().Get(), nearBox);
    aim.SetValue({0, 5, 5});
    Step();
    EXPECT_EQ(hitObject.Value().Get(), farBox);
}

}  // namespace
