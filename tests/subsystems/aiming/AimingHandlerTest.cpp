// The player's aiming: charge start on a press, power and yaw following the drag, launch or cancel on release, and
// the presses made before the racer is ready.
#include "subsystems/aiming/AimingHandler.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "common/channels/EventChannel.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/input/ScriptedInput.h"
#include "engine/log/LogCapture.h"
#include "support/CountedChannel.h"

namespace {

using engine::Vector2;
using engine::Vector3;

using test_support::CountedChannel;

// A test drives one handler by hand: the drag is written straight into inputDirection, presses
// come from the scripted input, and Frame() lets the handler act on both. Results are read from
// the aim vector, the body's yaw, the state and the channel counters. The counters add up over a
// test, so expected counts are totals unless the test clears them.
class AimingHandlerTest : public ::testing::Test {
protected:
    engine::Engine engine;
    engine::ScriptedInput input;
    Korvane::BoolVariable isGamePlayStarted{true};
    Korvane::Vector2Variable inputDirection;
    Korvane::Vector3Variable aim;
    Korvane::FloatVariable aimingSpeed{1.0f};
    // With an aiming speed of 1 and this 10, a drag of (1, 1) held for one frame adds 1 to the
    // power and 10 degrees to the yaw. The steps are per frame, not per second.
    Korvane::FloatVariable rotateSpeed{10.0f};
    CountedChannel startCharge, endCharge, cancelCharge, aimReady, pressRefused;
    engine::GameObject* body = nullptr;
    AimingHandler* handler = nullptr;

    AimingHandlerTest() {
        input.Install();
        engine::Scene& scene = engine.activeScene();
        body = scene.CreateGameObject("Body");
        body->transform()->SetLocalEulerAngles({0, 30, 0});
        handler = scene.CreateGameObject("Aiming")->AddComponent<AimingHandler>();
        handler->startCharge = &startCharge.channel;
        handler->endCharge = &endCharge.channel;
        handler->cancelCharge = &cancelCharge.channel;
        handler->aimReady = &aimReady.channel;
        handler->pressRefused = &pressRefused.channel;
        handler->body = body->transform();
        handler->inputDirection = &inputDirection;
        handler->initialVelocity = &aim;
        handler->aimingSpeed = &aimingSpeed;
        handler->rotateSpeed = &rotateSpeed;
        handler->isGamePlayStarted = &isGamePlayStarted;
        handler->useTrajectory = true;
        handler->aimingStates = AimingStates::Waiting;
    }
    void Frame() { engine.Tick(1 / 60.f); }
    // Press and hold: the charge starts in the press frame.
    void Press() {
        input.Press({100, 100});
        Frame();
    }
    // One held frame with this drag displacement.
    void Drag(Vector2 displacement) {
        inputDirection.SetValue(displacement);
        Frame();
    }
    void Release() {
        input.Release();
        Frame();
    }
    float Yaw() const { return body->transform()->localEulerAngles().y; }
};

// angleY() is the power and angleX() the yaw in degrees. The yaw is taken from the body, while the
// power starts at a fixed 5.
TEST_F(AimingHandlerTest, APressStartsAChargeAtPowerFiveFromTheBodysYaw) {
    Press();
    EXPECT_EQ(startCharge.raised, 1);
    EXPECT_EQ(handler->aimingStates, AimingStates::Aiming);
    EXPECT_FLOAT_EQ(handler->angleY(), 5);
    EXPECT_NEAR(handler->angleX(), 30, 1e-3f);
    EXPECT_EQ(aim.Value(), Vector3(0, 5, 5)) << "the aim vector is (0, p, p)";
}

// A frame adds dragY times the aiming speed to the power and clamps the sum: from 5, five frames
// of 1 would give 10 and stop at 7, and seven frames of -1 would give -2 and stop at 0.
TEST_F(AimingHandlerTest, TheVerticalDragChangesThePowerWithinZeroToSeven) {
    struct Case {
        const char* name;
        float dragY;
        int frames;
        float power;
    };
    const std::vector<Case> cases = {
        {"up adds power", 0.5f, 2, 6},
        {"down takes power", -0.25f, 4, 4},
        {"no more than seven", 1, 5, 7},
        {"no less than zero", -1, 7, 0},
        {"scaled by the aiming speed", 0.1f, 1, 5.1f},
    };
    for (const Case& c : cases) {
        // Setting StartCharge begins a fresh charge without a press and puts the power back to 5,
        // so a case does not inherit the power of the one before.
        handler->aimingStates = AimingStates::StartCharge;
        inputDirection.SetValue({0, 0});
        Frame();
        for (int i = 0; i < c.frames; ++i) Drag({0, c.dragY});
        EXPECT_NEAR(handler->angleY(), c.power, 1e-5f) << c.name;
        EXPECT_NEAR(aim.Value().y, c.power, 1e-5f) << c.name;
        EXPECT_NEAR(aim.Value().z, c.power, 1e-5f) << c.name;
        EXPECT_EQ(aim.Value().x, 0) << c.name;
    }
}

// A power of 0.36 gives a length of 0.509 and launches, 0.35 gives 0.495 and cancels. A launch
// leaves the state at EndCharge, while a cancel goes straight back to Waiting.
TEST_F(AimingHandlerTest, AReleaseAboveTheThresholdLaunchesAndBelowItCancels) {
    // The aim vector is (0, p, p): its length exceeds 0.5 exactly when p exceeds 0.5 / sqrt(2) = 0.354.
    struct Case {
        const char* name;
        float power;
        bool launches;
    };
    const std::vector<Case> cases = {
        {"just above the threshold", 0.36f, true},
        {"just below the threshold", 0.35f, false},
        {"no power", 0, false},
        {"full power", 7, true},
        {"the starting power", 5, true},
    };
    for (const Case& c : cases) {
        // A launched case ends in EndCharge, where a press starts no charge, so the state is put
        // back by hand instead of through OnPlayerStopped().
        handler->aimingStates = AimingStates::Waiting;
        startCharge.raised = endCharge.raised = cancelCharge.raised = 0;
        Press();
        // The charge starts at 5, so one drag of power - 5 reaches the wanted power in a single
        // frame: 0.36 takes a drag of -4.64.
        Drag({0, c.power - 5});
        Release();
        EXPECT_EQ(endCharge.raised, c.launches ? 1 : 0) << c.name;
        EXPECT_EQ(cancelCharge.raised, c.launches ? 0 : 1) << c.name;
        EXPECT_EQ(handler->aimingStates, c.launches ? AimingStates::EndCharge : AimingStates::Waiting) << c.name;
        inputDirection.SetValue({0, 0});
    }
}

// The release frame ends the charge without applying its drag. If it aimed first, 6 - 6 would
// leave no power and the release would cancel instead of launching.
TEST_F(AimingHandlerTest, TheReleaseFrameJudgesAndKeepsTheAimOfThePreviousFrame) {
    Press();
    Drag({0, 1});  // power 6
    inputDirection.SetValue({0, -6});  // would drop the power to zero if the release frame aimed
    Release();
    EXPECT_EQ(endCharge.raised, 1);
    EXPECT_EQ(aim.Value(), Vector3(0, 6, 6));
}

TEST_F(AimingHandlerTest, ACancelResetsPowerAndYawButTheBodyKeepsItsTurn) {
    Press();
    Drag({1, -5});  // power 0, yaw 30 + 10
    Release();
    EXPECT_EQ(cancelCharge.raised, 1);
    // The handler's own yaw goes to 0 while the body stays at 40, so the two disagree until the
    // next charge reads the body again.
    EXPECT_FLOAT_EQ(handler->angleX(), 0);
    EXPECT_FLOAT_EQ(handler->angleY(), 5);
    EXPECT_NEAR(Yaw(), 40, 1e-3f);
    EXPECT_EQ(aim.Value(), Vector3(0, 0, 0)) << "the last small aim stays until the next charge";
    // The next charge starts from the turned body.
    inputDirection.SetValue({0, 0});
    Press();
    EXPECT_NEAR(handler->angleX(), 40, 1e-3f);
}

// The handler adds up the yaw without wrapping it, 30 + 40 * 10 = 430, while the body's Euler
// angle reads back as 430 - 360 = 70.
TEST_F(AimingHandlerTest, TheHorizontalDragTurnsTheBodyWithoutLimit) {
    Press();
    for (int i = 0; i < 40; ++i) Drag({1, 0});  // 400 degrees: more than a full turn
    EXPECT_NEAR(handler->angleX(), 430, 1e-2f);
    EXPECT_NEAR(Yaw(), 70, 1e-2f);
    const Vector3 forward = body->transform()->forward();
    EXPECT_NEAR(forward.x, std::sin(glm::radians(70.0f)), 1e-4f) << "a positive yaw turns forward towards +x";
}

TEST_F(AimingHandlerTest, BeforeGameplayStartsPressesDragsAndReleasesChangeNothing) {
    isGamePlayStarted.SetValue(false);
    Press();
    Drag({1, 1});
    Release();
    EXPECT_EQ(startCharge.raised + endCharge.raised + cancelCharge.raised, 0);
    EXPECT_EQ(handler->aimingStates, AimingStates::Waiting);
    EXPECT_NEAR(Yaw(), 30, 1e-3f);
}

// OnPlayerStopped() ends a running charge without raising the end or the cancel channel, and the
// release that follows finds no charge to judge.
TEST_F(AimingHandlerTest, TheRacerStoppingDropsAChargeSilentlyAndReturnsToWaiting) {
    Press();
    handler->OnPlayerStopped();
    Release();
    EXPECT_EQ(endCharge.raised + cancelCharge.raised, 0);
    EXPECT_EQ(handler->aimingStates, AimingStates::Waiting);
    Press();
    EXPECT_EQ(startCharge.raised, 2) << "the next press charges again";
}

// A press made in flight is remembered while it is held. If the racer stops with the pointer still
// down, the charge starts then; if the pointer goes up first, the press is refused. After
// OnTrapped() the press belongs to the trap, so it neither charges nor counts as refused.
TEST_F(AimingHandlerTest, APressMadeBeforeTheRacerIsReadyChargesWhenItIsOrIsRefusedNeverLost) {
    struct Case {
        const char* what;
        bool trapped;
        bool heldUntilReady;
        int charges;  // started by that press once the racer is ready
        int refused;
    };
    const std::vector<Case> cases = {
        {"held until the racer is ready: the charge starts then", false, true, 1, 0},
        {"let go before: refused, and no charge when it is ready", false, false, 0, 1},
        {"a tap on a trap, held: the trap's", true, true, 0, 0},
        {"a tap on a trap, let go: the trap's", true, false, 0, 0},
    };
    for (const Case& c : cases) {
        handler->aimingStates = AimingStates::Waiting;
        Press();
        Release();  // launched: the racer cannot aim until it has stopped
        startCharge.raised = endCharge.raised = pressRefused.raised = 0;
        if (c.trapped) handler->OnTrapped();
        Press();
        Frame();
        if (!c.heldUntilReady) Release();
        EXPECT_EQ(startCharge.raised, 0) << c.what << ": nothing charges while the racer moves";
        handler->OnPlayerStopped();
        Frame();
        EXPECT_EQ(startCharge.raised, c.charges) << c.what;
        EXPECT_EQ(pressRefused.raised, c.refused) << c.what;
        if (c.heldUntilReady) Release();
        EXPECT_EQ(endCharge.raised, c.charges) << c.what << ": a kept charge launches on release";
        if (c.charges == 0) {
            EXPECT_TRUE(handler->canAim()) << c.what;
        }
        inputDirection.SetValue({0, 0});
    }
}

// Press and release arrive in the same frame. The charge still gets its start frame, and the
// release is acted on one frame later, so listeners see the start before the end. With no drag the
// aim is (0, 5, 5), length 7.07, well over the launch threshold.
TEST_F(AimingHandlerTest, ATapInsideOneFrameLeapsAtPowerFiveAsAPlainTapOrIsRefusedBeforeTheRacerIsReady) {
    input.QueueTap({100, 100}, 0);
    Frame();
    EXPECT_EQ(startCharge.raised, 1) << "the charge starts in the tap's frame";
    EXPECT_EQ(endCharge.raised, 0);
    Frame();
    EXPECT_EQ(endCharge.raised, 1) << "and ends in the next";
    EXPECT_EQ(cancelCharge.raised, 0);
    EXPECT_EQ(aim.Value(), Vector3(0, 5, 5));
    EXPECT_EQ(handler->aimingStates, AimingStates::EndCharge);

    // In flight: the tap cannot be kept for the next move, so it is refused in its own frame.
    input.QueueTap({100, 100}, 0);
    Frame();
    EXPECT_EQ(pressRefused.raised, 1);
    handler->OnPlayerStopped();
    Frame();
    EXPECT_EQ(startCharge.raised, 1) << "no charge from the refused tap";
    EXPECT_EQ(aimReady.raised, 1);
}

// canAim() needs three things at once: the waiting state, no trap holding the racer, and the
// gameplay flag. OnPlayerStopped() restores the first two and raises aimReady in the call itself,
// with no frame between, but not once the flag is down.
TEST_F(AimingHandlerTest, TheRacerCanAimWhileItWaitsFreeBeforeItsRaceIsOverAndSaysWhenItIsReadyAgain) {
    isGamePlayStarted.AddListener(handler, &AimingHandler::OnGamePlayStarted);
    EXPECT_TRUE(handler->canAim()) << "on the start, before the first press";
    Press();
    EXPECT_FALSE(handler->canAim()) << "charging";
    Release();
    EXPECT_FALSE(handler->canAim()) << "flying";
    handler->OnPlayerStopped();
    EXPECT_TRUE(handler->canAim());
    EXPECT_EQ(aimReady.raised, 1);

    Press();
    Release();
    handler->OnTrapped();
    EXPECT_FALSE(handler->canAim()) << "held in a trap";
    handler->OnPlayerStopped();
    EXPECT_TRUE(handler->canAim()) << "freed";
    EXPECT_EQ(aimReady.raised, 2);

    isGamePlayStarted.SetValue(false);
    handler->OnPlayerStopped();
    EXPECT_FALSE(handler->canAim()) << "the race is over";
    EXPECT_EQ(aimReady.raised, 2);
}

TEST_F(AimingHandlerTest, GameplayStartingBeginsAChargeWithoutAPress) {
    handler->OnGamePlayStarted();
    Frame();
    EXPECT_EQ(startCharge.raised, 1);
    EXPECT_EQ(handler->aimingStates, AimingStates::Aiming);

    isGamePlayStarted.SetValue(false);
    handler->aimingStates = AimingStates::Waiting;
    handler->OnGamePlayStarted();
    EXPECT_EQ(handler->aimingStates, AimingStates::Waiting) << "only while the flag is set";
}

TEST_F(AimingHandlerTest, EveryAimingFrameLogsTheVerticalDrag) {
    engine::LogCapture log;
    Press();
    Drag({0.25f, 0.5f});
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "rot > (0.0, 0.5, 0.0)"));
}

// With usePosition the drag moves aimingStartPoint in the ground plane, drag x to x and drag y to
// z: two frames of (1, -2) give (2, 0, -4). The state stays at StartCharge because nothing starts
// a charge in this mode.
TEST_F(AimingHandlerTest, ThePositionModeMovesTheStartPointAndNeverCharges) {
    engine::GameObject* point = engine.activeScene().CreateGameObject("AimPoint");
    handler->aimingStartPoint = point->transform();
    handler->useTrajectory = false;
    handler->usePosition = true;
    handler->aimingStates = AimingStates::StartCharge;
    Drag({1, -2});
    Drag({1, -2});
    EXPECT_EQ(point->transform()->localPosition(), Vector3(2, 0, -4));
    EXPECT_EQ(startCharge.raised, 0);
    EXPECT_EQ(handler->aimingStates, AimingStates::StartCharge);
}

}  // namespace
