// The second probe against the real Bullet world: the world velocity from the facing and its right, the arc
// p0 + v t - g t^2 / 2 cut at the first line-cast hit or at the height limit, the landing marker, and the arcs it
// cannot draw.
#include "subsystems/aiming/TrajectoryController.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "support/VectorNear.h"

namespace {

using engine::GameObject;
using engine::Vector3;
using test_support::ExpectNear;

// Drives a TrajectoryController through whole engine ticks and reads what it leaves behind: the
// published velocity, the polyline, the target variable, the last hit normal and the marker's
// transform. The fixture wires one probe to variables it owns, so a test sets the inputs, calls
// StartTrajectory, ticks with Frame and checks the outputs. Expected arcs are computed from the
// physics world's own gravity. The cases with no arc build a fresh engine each, because the
// controller takes gravity once, before its first frame.
constexpr int kLayer = 8;

class TrajectoryControllerTest : public ::testing::Test {
protected:
    // Members initialise in declaration order, so the engine has to come first: the scene, the
    // world and the objects below are all taken from it.
    engine::Engine engine;
    engine::Scene& scene = engine.activeScene();
    engine::PhysicsWorld& world = engine::PhysicsWorld::Of(scene);
    Korvane::BoolVariable isGamePlayStarted{true};
    Korvane::Vector3Variable aim;
    Korvane::Vector3Variable velocity;
    Korvane::ObjectVariable target;
    GameObject* probeObject = scene.CreateGameObject("Controller");
    engine::LineRenderer* line = probeObject->AddComponent<engine::LineRenderer>();
    engine::Transform* sign = scene.CreateGameObject("Sign")->transform();
    TrajectoryController* probe = probeObject->AddComponent<TrajectoryController>();

    TrajectoryControllerTest() {
        probe->line = line;
        // The probe's own object is the body, so moving or turning probeObject moves the launch
        // point and turns the facing.
        probe->body = probeObject->transform();
        probe->initialVelocity = &aim;
        probe->velocity = &velocity;
        probe->currentTarget = &target;
        probe->isGamePlayStarted = &isGamePlayStarted;
        // Box and the slope test put their objects on this layer; a collider left on another layer
        // is not in the mask.
        probe->canHit = engine::LayerMask::Of(kLayer);
        probe->sign = sign;
        // 20 segments need 21 points, the count the tests below expect.
        probe->resolution = 20;
        // The line casts have their own segment count, independent of the drawn one.
        probe->linecastResolution = 40;
        // A world height, not a drop below the launch: from y = 2 the arc falls 7 to reach it.
        probe->yLimit = -5;
    }
    // A static box on the probe's layer whose upper face is at `top`, spanning `zFrom`..`zTo` along the track.
    GameObject* Box(float top, float zFrom, float zTo) {
        GameObject* go = scene.CreateGameObject("Box");
        go->SetLayer(kLayer);
        // The box is 1 tall, so its centre lies half a unit under the wanted top: top 0 gives a
        // centre at -0.5 and a box from -1 to 0.
        go->transform()->SetPosition({0, top - 0.5f, (zFrom + zTo) * 0.5f});
        go->AddComponent<engine::BoxCollider>()->SetSize({4, 1, zTo - zFrom});
        return go;
    }
    void Frame() { engine.Tick(0.02f); }
    // Needs a polyline with at least one point; on an emptied one the index would be -1.
    Vector3 Last() const { return line->GetPosition(line->positionCount() - 1); }
    // World gravity points down and has a negative y; the arc formulas here want the positive
    // magnitude.
    float Gravity() const { return -world.gravity().y; }
};

TEST_F(TrajectoryControllerTest, TheWorldVelocityTakesTheAimAlongTheFacingAndItsSideAlongTheRight) {
    struct Case {
        const char* name;
        Vector3 euler;
        // In world space. A yaw of 90 turns the facing onto +x and the right onto -z, so 4 along
        // the facing becomes x = 4 and 1 to the right becomes z = -1.
        Vector3 expected;
    };
    // Aim (1, 3, 4): 1 to the right, 3 up, 4 along the facing.
    const std::vector<Case> cases = {
        {"straight down the track", {0, 0, 0}, {1, 3, 4}},
        {"turned right", {0, 90, 0}, {4, 3, -1}},
        {"turned back", {0, 180, 0}, {-1, 3, -4}},
        // The right direction of a rolled line has an upward part, which adds to the vertical speed.
        {"rolled by 30 degrees", {0, 0, 30}, {std::cos(0.5236f), 3 + std::sin(0.5236f), 4}},
    };
    aim.SetValue({1, 3, 4});
    probe->StartTrajectory();
    for (const Case& c : cases) {
        // StartTrajectory ran once before the loop; the velocity still follows each new rotation
        // because it is worked out again every frame.
        probeObject->transform()->SetEulerAngles(c.euler);
        Frame();
        ExpectNear(velocity.Value(), c.expected, 1e-4f, c.name);
    }
}

TEST_F(TrajectoryControllerTest, AVelocityPartWithinATenThousandthOfZeroIsPublishedAsATenThousandth) {
    struct Case {
        const char* name;
        Vector3 euler;
        Vector3 aim;
        Vector3 expected;
    };
    // The replacement is positive whatever the sign it replaces: -0.00005 becomes +0.0001. Only x
    // and z come near zero in these cases.
    const std::vector<Case> cases = {
        {"no sideways aim: x is 0", {0, 0, 0}, {0, 3, 4}, {0.0001f, 3, 4}},
        {"a hair to the left", {0, 0, 0}, {-0.00005f, 3, 4}, {0.0001f, 3, 4}},
        {"turned right: z is cos 90 degrees, almost 0", {0, 90, 0}, {0, 3, 4}, {4, 3, 0.0001f}},
        {"straight up: both", {0, 0, 0}, {0, 6, 0}, {0.0001f, 6, 0.0001f}},
        {"a ten-thousandth already lies outside", {0, 0, 0}, {0.0001f, 3, 4}, {0.0001f, 3, 4}},
    };
    probe->StartTrajectory();
    for (const Case& c : cases) {
        probeObject->transform()->SetEulerAngles(c.euler);
        aim.SetValue(c.aim);
        // Several frames with the same aim show that the replacement does not build up from one
        // frame to the next.
        for (int frame = 0; frame < 3; ++frame) {
            Frame();
            ExpectNear(velocity.Value(), c.expected, 1e-6f, c.name);
        }
    }
}

TEST_F(TrajectoryControllerTest, AnArcThatMeetsNothingEndsAtTheHeightLimitOnTheParabola) {
    probeObject->transform()->SetPosition({1, 2, 3});
    // Neither up nor the default pose of the marker, so the last check can tell a kept normal from
    // a reset one.
    probe->normal = {0, 0, -1};
    target.SetValue(Box(-100, 500, 501));  // a stale report is cleared
    aim.SetValue({0, 4, 5});
    probe->StartTrajectory();
    Frame();
    ASSERT_EQ(line->positionCount(), 21);
    EXPECT_EQ(target.Value().Get(), nullptr);
    const float g = Gravity();
    // The sideways aim of 0 is published as 0.0001. With gravity 9.81 the flight lasts (4 +
    // sqrt(16 + 137.34)) / 9.81, about 1.67 s, so x shifts by less than 0.0002, well inside the
    // tolerance.
    const Vector3 v{0.0001f, 4, 5};
    // Down from y = 2 to the limit y = -5.
    const float T = (4 + std::sqrt(16 + 2 * g * 7)) / g;
    // Points are spaced evenly in time, not in distance: point i lies at T * i / 20. The start,
    // the first step, the middle and the end are sampled.
    for (int i : {0, 1, 10, 20}) {
        const float t = T * static_cast<float>(i) / 20;
        const Vector3 expected = Vector3{1, 2, 3} + v * t + Vector3{0, -0.5f * g * t * t, 0};
        ExpectNear(line->GetPosition(i), expected, 1e-3f, "a point of the arc");
    }
    EXPECT_NEAR(Last().y, -5, 1e-3f);
    EXPECT_EQ(sign->position(), Last());
    ExpectNear(sign->up(), {0, 0, -1}, 1e-5f, "the marker keeps facing the last hit's normal");
}

TEST_F(TrajectoryControllerTest, TheArcEndsOnTheFirstSurfaceItsLineCastsMeetWithTheMarkerLyingOnIt) {
    constexpr float kStart = 0.6f;
    const float g = Gravity();
    // y(t) = 0.6 + 4 t - g t^2 / 2 comes down to the top of the box, y = 0, at the larger root; z(t) = 4 t.
    const float t = (4 + std::sqrt(16 + 2 * g * kStart)) / g;
    // With gravity 9.81, t is about 0.945 s and z about 3.78. The box reaches 1 to either side,
    // and the arc is still about 1 above its near edge, so it meets the top and not the side.
    const float z = 4 * t;
    GameObject* box = Box(0, z - 1, z + 1);
    probeObject->transform()->SetPosition({0, kStart, 0});
    aim.SetValue({0, 4, 4});
    probe->StartTrajectory();
    Frame();
    EXPECT_EQ(target.Value().Get(), box);
    ASSERT_EQ(line->positionCount(), 21);
    // The casts follow straight chords, so the hit lies slightly off the parabola. About 1.55 s of
    // flight down to y = -5 in 40 pieces leaves a gap of some 0.002, well within 0.02.
    ExpectNear(Last(), {0, 0, z}, 0.02f, "the arc's end is the hit point");
    EXPECT_EQ(sign->position(), Last());
    ExpectNear(probe->normal, {0, 1, 0}, 1e-5f, "the box's top");
    ExpectNear(sign->up(), {0, 1, 0}, 1e-5f, "the marker lies on it");
}

TEST_F(TrajectoryControllerTest, TheMarkerTurnsItsUpToASlopesNormal) {
    GameObject* slope = scene.CreateGameObject("Slope");
    slope->SetLayer(kLayer);
    slope->transform()->SetPosition({0, -1, 3});
    slope->transform()->SetEulerAngles({-30, 0, 0});  // its top tilts back towards the launch
    slope->AddComponent<engine::BoxCollider>()->SetSize({4, 1, 6});
    aim.SetValue({0, 2, 4});
    probe->StartTrajectory();
    Frame();
    ASSERT_EQ(target.Value().Get(), slope);
    // The box's own up is the normal of its top face however it is turned; here it is about (0,
    // 0.87, -0.5).
    const Vector3 expected = slope->transform()->up();
    ExpectNear(probe->normal, expected, 1e-4f, "the slope's top");
    ExpectNear(sign->up(), expected, 1e-4f, "the marker");
}

TEST_F(TrajectoryControllerTest, TheLastLineCastReachesOneSegmentPastTheHeightLimit) {
    probe->yLimit = 0;
    // Coarse on purpose: one segment is a tenth of the flight, which makes the extra one long
    // enough to put a floor under.
    probe->linecastResolution = 10;
    aim.SetValue({0, 4, 4});
    probe->StartTrajectory();
    const float g = Gravity();
    const float T = (4 + std::sqrt(16.0f)) / g;  // back at the launch height, which is the limit
    const float past = T * 1.1f;                  // the end of the extra segment
    // A height, and negative: with gravity 9.81 about -0.36. The floor's top goes at half of it,
    // about -0.18, which casts stopping at the limit of 0 would not reach.
    const float depthThere = 4 * past - 0.5f * g * past * past;
    // A floor between the limit and the extra segment's end, under the arc's last stretch.
    GameObject* floor = Box(depthThere * 0.5f, 4 * T - 0.5f, 4 * past + 0.5f);
    Frame();
    EXPECT_EQ(target.Value().Get(), floor);
    EXPECT_LT(Last().y, 0) << "the arc is drawn below the limit, down to the floor";
}

TEST(TrajectoryControllerArcs, WithNoUsableArcThePolylineIsEmptiedAndNothingIsTargeted) {
    struct Case {
        const char* name;
        // Measured against the limit of -5 set below. From -7 at 1 m/s up the arc peaks only about
        // 0.05 higher, so it never crosses the limit.
        float startHeight;
        Vector3 aim;
        int resolution;
        Vector3 gravity;
    };
    const std::vector<Case> cases = {
        // 2 m below the limit at 1 m/s up: the root's argument 1 - 2 g 2 is negative.
        {"starting below the limit too slowly to climb to it", -7, {0, 1, 4}, 20, {0, -9.81f, 0}},
        {"no segments", 0, {0, 4, 4}, 0, {0, -9.81f, 0}},
        {"no gravity to bring it down", 0, {0, 4, 4}, 20, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        engine::Engine engine;  // gravity is read before the first frame
        engine::Scene& s = engine.activeScene();
        engine::PhysicsWorld::Of(s).SetGravity(c.gravity);
        Korvane::BoolVariable isGamePlayStarted{true};
        Korvane::Vector3Variable in{c.aim};
        Korvane::ObjectVariable hit;
        GameObject* go = s.CreateGameObject("Controller");
        go->transform()->SetPosition({0, c.startHeight, 0});
        auto* l = go->AddComponent<engine::LineRenderer>();
        auto* p = go->AddComponent<TrajectoryController>();
        GameObject* marker = s.CreateGameObject("Sign");
        GameObject* box = s.CreateGameObject("Everywhere");
        // A cube reaching 500 each way encloses the launch and the marker. It is set as the old
        // target, so the check can see it being cleared.
        box->AddComponent<engine::BoxCollider>()->SetSize(Vector3(1000));
        hit.SetValue(box);
        p->line = l;
        p->body = go->transform();
        p->sign = marker->transform();
        p->initialVelocity = &in;
        p->currentTarget = &hit;
        p->isGamePlayStarted = &isGamePlayStarted;
        p->resolution = c.resolution;
        p->yLimit = -5;
        // Leftover points, so that a count of 0 afterwards means the polyline was emptied and not
        // merely never filled.
        l->SetPositionCount(3);
        p->StartTrajectory();
        engine.Tick(0.02f);
        EXPECT_EQ(l->positionCount(), 0) << c.name;
        EXPECT_EQ(marker->transform()->position(), Vector3(0, 0, 0)) << c.name << ": the marker stays";
        if (c.resolution > 0) {
            EXPECT_EQ(hit.Value().Get(), nullptr) << c.name;
        }
    }
}

TEST_F(TrajectoryControllerTest, GravityIsReadOnceBeforeTheFirstFrame) {
    Frame();
    EXPECT_FLOAT_EQ(probe->g, 9.81f);
    // Changed after the first frame, when g is already stored; the stored 9.81 must survive the
    // next frame.
    world.SetGravity({0, -20, 0});
    Frame();
    EXPECT_FLOAT_EQ(probe->g, 9.81f);
}

TEST_F(TrajectoryControllerTest, ItDrawsOnlyBetweenStartAndFinishAndOnlyWhileGameplayRuns) {
    // Starts at z = 1, clear of the launch at the origin, and is long enough for the arc to come
    // down on it.
    GameObject* box = Box(0, 1, 30);
    aim.SetValue({0, 4, 4});
    Frame();
    EXPECT_EQ(line->positionCount(), 0) << "idle: nothing drawn";
    probe->StartTrajectory();
    for (int i = 0; i < 5; ++i) Frame();
    EXPECT_EQ(line->positionCount(), 21);
    EXPECT_EQ(target.Value().Get(), box);
    EXPECT_EQ(engine.routines().size(), 1u) << "each frame's drawing routine ends the frame after";

    isGamePlayStarted.SetValue(false);
    Frame();
    EXPECT_EQ(line->positionCount(), 0) << "emptied while gameplay has not started";
    isGamePlayStarted.SetValue(true);
    Frame();
    EXPECT_EQ(line->positionCount(), 21);

    probe->FinishTrajectory();
    // Checked without a tick: FinishTrajectory itself empties the line and clears the target.
    EXPECT_EQ(line->positionCount(), 0);
    EXPECT_EQ(target.Value().Get(), nullptr);
    // Two points placed by hand: an idle controller that went on emptying the line would bring the
    // count back to 0.
    line->SetPositionCount(2);
    Frame();
    EXPECT_EQ(line->positionCount(), 2) << "idle again: the polyline is left as it is";
}

TEST_F(TrajectoryControllerTest, SetVelocityWritesTheOutput) {
    // Called directly, with no start and no frame, so the values reach the variable exactly as
    // given.
    probe->SetVelocity(1, 2, 3);
    EXPECT_EQ(velocity.Value(), Vector3(1, 2, 3));
}

}  // namespace
