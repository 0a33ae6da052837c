// Aim following: only the yaw turns towards the aim point while aiming; stopping levels it and recentres the point.
// Outside an aim the yaw follows the racer's heading from each rest.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "subsystems/camera/FollowCameraHandler.h"
#include "engine/core/Engine.h"
#include "engine/core/Transform.h"

using namespace engine;

namespace {

// The fixture builds a camera rig with a handler on it and an aim point as its child, then drives
// frames by hand with engine.Tick and reads the rig's Euler angles back. Yaw is what the handler
// may change; the pitch of 20 and roll of 5 are set so that a handler which rebuilt the whole
// rotation would be caught. Each test gets a fresh engine, and handler and aim point into its
// scene.
class FollowCameraHandlerTest : public ::testing::Test {
protected:
    FollowCameraHandlerTest() {
        GameObject* rig = scene().CreateGameObject("Camera Set-up");
        rig->transform()->SetEulerAngles({20, 0, 5});  // pitched and rolled: those must survive aiming
        handler = rig->AddComponent<FollowCameraHandler>();
        aim = scene().CreateGameObject("Aim Point", rig->transform())->transform();
        handler->aimTransform = aim;
    }
    Scene& scene() { return engine.activeScene(); }
    Vector3 Euler() const { return handler->transform()->eulerAngles(); }

    Engine engine;
    FollowCameraHandler* handler = nullptr;
    Transform* aim = nullptr;
};

// Gives the shortest way between two angles, so 359.99 and 0 count as 0.01 apart: 359.99 + 540 is
// 899.99, the remainder by 360 is 179.99, and less 180 that is -0.01. The 540 also keeps the
// dividend positive for the angles compared here, which matters because fmod keeps the sign of its
// dividend.
float AngleDifference(float a, float b) {
    float d = std::fmod(a - b + 540.0f, 360.0f) - 180.0f;
    return std::fabs(d);
}

}  // namespace

TEST_F(FollowCameraHandlerTest, WhileAimingOnlyTheYawTurnsTowardsTheAimPoint) {
    struct Case {
        Vector3 aimWorld;
        float yaw;
    };
    // The expected yaw runs from +z towards +x, so {10, 0, 10} gives 45 and {-10, -2, 0} gives
    // 270. The heights 3, -2 and 5 differ on purpose: they must change neither yaw nor pitch.
    const std::vector<Case> cases = {
        {{0, 0, 10}, 0}, {{10, 0, 10}, 45}, {{10, 3, 0}, 90}, {{-10, -2, 0}, 270}, {{0, 5, -10}, 180},
    };
    handler->OnStartAim();
    EXPECT_TRUE(handler->startFollowAim);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "aim at " << c.aimWorld.x << ", " << c.aimWorld.y << ", " << c.aimWorld.z);
        // As a child of the rig the aim point would be carried round by the very turn under test.
        // At the scene root its world position holds through the tick.
        aim->SetParent(nullptr);
        aim->SetPosition(c.aimWorld);
        engine.Tick(1 / 60.f);
        EXPECT_LT(AngleDifference(Euler().y, c.yaw), 0.01f);
        EXPECT_LT(AngleDifference(Euler().x, 20), 0.01f);
        EXPECT_LT(AngleDifference(Euler().z, 5), 0.01f);
    }
}

TEST_F(FollowCameraHandlerTest, WithoutAimingTheObjectIsNotTurned) {
    // Followed, this point would pull the yaw to 90, so a yaw of 0 shows that nothing turns before
    // OnStartAim.
    aim->SetPosition({10, 0, 0});
    engine.Tick(1 / 60.f);
    EXPECT_LT(AngleDifference(Euler().y, 0), 0.01f);
}

TEST_F(FollowCameraHandlerTest, StopLevelsTheYawAndBringsTheAimPointHomeWithOrWithoutAPriorStart) {
    // Both rounds use the same handler, so the second one calls StopAim when the aim has already
    // been stopped.
    for (bool started : {true, false}) {
        SCOPED_TRACE(started ? "after aiming" : "without aiming");
        // A yaw of 70 gives the stop something to level even in the round that never aims.
        handler->transform()->SetEulerAngles({20, 70, 5});
        aim->SetLocalPosition({3, 1, 8});
        if (started) {
            handler->OnStartAim();
            engine.Tick(1 / 60.f);
        }
        handler->StopAim();
        EXPECT_FALSE(handler->startFollowAim);
        EXPECT_LT(AngleDifference(Euler().y, 0), 0.01f);
        EXPECT_LT(AngleDifference(Euler().x, 20), 0.01f);
        EXPECT_LT(AngleDifference(Euler().z, 5), 0.01f);
        EXPECT_EQ(aim->localPosition(), Vector3(0, 0, 0));

        // The point now lies at a yaw of 90 from the rig, so any following left on after the stop
        // would show in the next frame.
        aim->SetPosition({10, 0, 0});
        engine.Tick(1 / 60.f);
        EXPECT_LT(AngleDifference(Euler().y, 0), 0.01f) << "after a stop the aim is no longer followed";
    }
}

TEST_F(FollowCameraHandlerTest, TheYawFollowsTheRacersHeadingFromEachRestUntilItsNextAim) {
    Transform* body = scene().CreateGameObject("Ragdoll")->transform();
    handler->heading = body;
    // Whole frames are run and a fraction is cut off: 1.5 s is 90 frames, 0.5 s is 30.
    auto run = [&](float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i) engine.Tick(1 / 60.f);
    };
    body->SetEulerAngles({0, 30, 0});
    // The yaw is checked with no tick in between, so FaceHeading has to set it at once, unlike the
    // damped turn after OnPlayerStopped.
    handler->FaceHeading();
    EXPECT_LT(AngleDifference(Euler().y, 30), 0.01f) << "a level starts facing the racer's way";

    body->SetEulerAngles({0, 120, 0});  // a turning piece turned the racer, then it came to rest
    handler->OnPlayerStopped();
    engine.Tick(1 / 60.f);
    EXPECT_GT(Euler().y, 30.5f) << "the turn is damped, not a cut";
    EXPECT_LT(Euler().y, 119.5f);
    run(1.5f);
    EXPECT_LT(AngleDifference(Euler().y, 120), 0.01f);
    EXPECT_LT(AngleDifference(Euler().x, 20), 0.01f) << "pitch and roll stay";
    EXPECT_LT(AngleDifference(Euler().z, 5), 0.01f);

    // Aiming turns the body, and so does the flight; the view holds until the racer is at rest again.
    handler->OnStartAim();
    // The body turns while the aim is on, and no rest is reported until OnPlayerStopped below. The
    // yaw must therefore still be 120, the heading of the last rest, and not 150.
    body->SetEulerAngles({0, 150, 0});
    run(0.5f);
    handler->StopAim();
    run(0.5f);
    EXPECT_LT(AngleDifference(Euler().y, 120), 0.01f);
    handler->OnPlayerStopped();
    run(1.5f);
    EXPECT_LT(AngleDifference(Euler().y, 150), 0.01f);

    // From 150 to 10 degrees the short way round, never through 270.
    body->SetEulerAngles({0, 10, 0});
    // No new rest is reported before this turn: the handler is still following since the last
    // OnPlayerStopped, so it picks up the body's change to 10 by itself.
    for (int i = 0; i < 90; ++i) {
        engine.Tick(1 / 60.f);
        // A yaw reported as negative is brought into 0 to 360, so -90 reads as 270 and fails the
        // range check below.
        const float yaw = std::fmod(Euler().y + 360.0f, 360.0f);
        ASSERT_TRUE(yaw <= 150.01f && yaw >= 9.99f) << "frame " << i << ": " << yaw;
    }
    EXPECT_LT(AngleDifference(Euler().y, 10), 0.01f);
}
