// The opponent's aiming: the sweep from zero power, the release decision on the probe's hit object in each mode,
// and the pacing of its charges.
#include "subsystems/aiming/AimingAI.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "common/channels/EventChannel.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/random/Random.h"
#include "subsystems/race/board/TileManager.h"
#include "support/CountedChannel.h"

namespace {

using engine::GameObject;
using engine::Vector3;

using test_support::CountedChannel;

// The mode a test wants from the random draw; Charge turns it into a percentage of 100 or 0.
enum class Mode { Win, Lose };

// Runs one AimingAI without a trajectory probe: the tests write the reported object into `hit`,
// tick frames, and read the released aim and the counted charge events.
class AimingAITest : public ::testing::Test {
protected:
    engine::Engine engine;
    engine::Scene& scene = engine.activeScene();
    Korvane::BoolVariable isGamePlayStarted{true};
    Korvane::Vector3Variable aim;
    Korvane::ObjectVariable hit;
    Korvane::FloatVariable aimingSpeed{1.0f};
    // The sweep step is this times aimingSpeed, so 0.5 * 1.0 = 0.5 of power per frame.
    Korvane::FloatVariable enemyAimSpeed{0.5f};
    Korvane::FloatVariable enemyDelayAfterStop{1.0f};
    CountedChannel startCharge, endCharge;
    AimingAI* ai = nullptr;

    AimingAITest() {
        // A fixed seed makes the random draws the same on every run.
        engine::Random::InitState(5);
        ai = scene.CreateGameObject("Enemy")->AddComponent<AimingAI>();
        ai->startCharge = &startCharge.channel;
        ai->endCharge = &endCharge.channel;
        ai->initialVelocity = &aim;
        ai->aimingSpeed = &aimingSpeed;
        ai->currentObject = &hit;
        ai->isGamePlayStarted = &isGamePlayStarted;
        ai->enemyDelayAfterStop = &enemyDelayAfterStop;
        ai->enemyAimSpeed = &enemyAimSpeed;
        // Full power is 7, which steps of 0.5 reach in 14 frames. The frame limits in the tests
        // below build on that number.
        ai->maxZ = 7;
        Frame();  // Start: waiting
    }
    void Frame() { engine.Tick(1 / 60.f); }
    GameObject* Tagged(const char* tag) {
        GameObject* go = scene.CreateGameObject(tag);
        go->SetTag(tag);
        return go;
    }
    // The tag only says that this is a tile; its kind and its trap come from the TileManager, so
    // both have to be filled in.
    GameObject* Tile(TileType type, bool trapped = false) {
        GameObject* go = Tagged("Tile");
        auto* tile = go->AddComponent<TileManager>();
        tile->myData.tileType = type;
        tile->hasTrap = trapped;
        return go;
    }
    // The percentage is set before the charge starts, because the draw made for this charge uses
    // it.
    void Charge(Mode mode) {
        ai->enemySmartPercentage = mode == Mode::Win ? 100 : 0;
        ai->OnGamePlayStarted(true);
    }
    // Frames until the release or the limit; returns the frames run.
    int SweepUntilRelease(int limit = 40) {
        // Releases are counted from the value at entry, so the helper works after earlier releases
        // and can be called again to go on with the same sweep. The default 40 frames cover the 14
        // up to full power, yet end before the fallback jump of a sweep that finds nothing.
        const int before = endCharge.raised;
        for (int i = 1; i <= limit; ++i) {
            Frame();
            if (endCharge.raised > before) return i;
        }
        return -1;
    }
};

// One frame takes the charge from StartCharge to Aiming and also makes the first step, so the
// power is already 0.5 and not 0.
TEST_F(AimingAITest, TheChargingFrameAlreadySweepsOnceFromZero) {
    ai->OnGamePlayStarted(true);
    EXPECT_EQ(ai->_aimingStates, AimingStates::StartCharge);
    Frame();
    EXPECT_EQ(startCharge.raised, 1);
    EXPECT_EQ(ai->_aimingStates, AimingStates::Aiming);
    EXPECT_FLOAT_EQ(ai->power(), 0.5f);
    EXPECT_EQ(aim.Value(), Vector3(0, 0.5f, 0.5f));
    // The speed is read anew in each frame, so a change in mid-charge counts at once: 0.5 + 0.5 *
    // 2 = 1.5.
    aimingSpeed.SetValue(2);
    Frame();
    EXPECT_FLOAT_EQ(ai->power(), 1.5f) << "the step is enemyAimSpeed times aimingSpeed per frame";
}

// The released aim is the power plus an offset k, which is -2 on a tile in win mode, -1 on a tile
// in lose mode and 0 on the other objects. A normal tile at full power thus gives 7 - 2 = 5 or 7 -
// 1 = 6. At power 0.5 a positive teleport gives -1.5 forward, and the upward part is its absolute
// value, 1.5.
TEST_F(AimingAITest, ItReleasesWhenTheReportedObjectSuitsItsMode) {
    struct Case {
        std::string name;
        Mode mode;
        GameObject* reported;
        float releasePower;  // p at the release; negative: no release within the sweep
        float aimForward;    // z of the released aim
    };
    const std::vector<Case> cases = {
        {"win: a positive teleport at once, two short", Mode::Win, Tile(TileType::PositiveTeleport), 0.5f, -1.5f},
        {"win: a normal tile only at full power", Mode::Win, Tile(TileType::Normal), 7, 5},
        {"win: traps are ignored", Mode::Win, Tile(TileType::Normal, true), 7, 5},
        {"win: a negative teleport never", Mode::Win, Tile(TileType::NegativeTeleport), -1, 0},
        {"lose: a negative teleport at once, one short", Mode::Lose, Tile(TileType::NegativeTeleport), 0.5f, -0.5f},
        {"lose: a trapped tile at once", Mode::Lose, Tile(TileType::Normal, true), 0.5f, -0.5f},
        {"lose: a normal tile at full power", Mode::Lose, Tile(TileType::Normal), 7, 6},
        {"lose: a positive teleport never", Mode::Lose, Tile(TileType::PositiveTeleport), -1, 0},
        {"a target at once", Mode::Win, Tagged("Target"), 0.5f, 0.5f},
        {"a turning piece at once", Mode::Lose, Tagged("Turn"), 0.5f, 0.5f},
        {"the ground at full power", Mode::Lose, Tagged("Ground"), 7, 7},
        {"the finish at full power", Mode::Win, Tagged("EndTrack"), 7, 7},
        {"an untagged object never", Mode::Win, Tagged("Untagged"), -1, 0},
        {"nothing reported never", Mode::Lose, nullptr, -1, 0},
    };
    for (const Case& c : cases) {
        // The object is in place before the charge starts, so the first step already sees it and
        // can release at 0.5.
        hit.SetValue(c.reported);
        endCharge.raised = 0;
        // The case before may have ended without a release, still aiming. Starting a new charge
        // takes the sweep back to zero, so the cases do not affect each other.
        Charge(c.mode);
        const int frames = SweepUntilRelease();
        if (c.releasePower < 0) {
            EXPECT_EQ(frames, -1) << c.name;
            EXPECT_EQ(ai->_aimingStates, AimingStates::Aiming) << c.name;
            continue;
        }
        ASSERT_NE(frames, -1) << c.name;
        EXPECT_FLOAT_EQ(ai->power(), c.releasePower) << c.name;
        EXPECT_FLOAT_EQ(aim.Value().z, c.aimForward) << c.name;
        EXPECT_FLOAT_EQ(aim.Value().y, std::abs(c.aimForward)) << c.name << ": the upward part is |p + k|";
        EXPECT_EQ(ai->_aimingStates, AimingStates::EndCharge) << c.name;
    }
}

TEST_F(AimingAITest, TheModeFollowsTheSmartPercentage) {
    // The mode is drawn for each charge, so both ends of the range are tried many times.
    // Alternating them would also expose a mode kept from the charge before.
    for (int i = 0; i < 20; ++i) {
        Charge(Mode::Lose);
        Frame();
        EXPECT_FALSE(ai->winMode()) << "0 % is always lose mode";
        Charge(Mode::Win);
        Frame();
        EXPECT_TRUE(ai->winMode()) << "100 % is win mode (a draw of exactly 1 aside)";
    }
}

// A release on a turning piece makes the AI remember that piece, so that it does not leap at it
// again from the next spot.
TEST_F(AimingAITest, TheTurningPieceOfTheLastTurnReleaseIsIgnored) {
    GameObject* turn = Tagged("Turn");
    hit.SetValue(turn);
    Charge(Mode::Win);
    ASSERT_EQ(SweepUntilRelease(), 1);
    Charge(Mode::Win);
    EXPECT_EQ(SweepUntilRelease(), -1) << "the same piece again: the sweep goes on";
    // No new charge is started here: the sweep is still running, and the change of the reported
    // object alone must release it in the next frame.
    hit.SetValue(Tagged("Turn"));
    EXPECT_EQ(SweepUntilRelease(), 1) << "another piece releases";
}

TEST_F(AimingAITest, ADestroyedTurnCountsAsEmpty) {
    GameObject* turn = Tagged("Turn");
    hit.SetValue(turn);
    Charge(Mode::Win);
    ASSERT_EQ(SweepUntilRelease(), 1);
    // The remembered piece is gone at once, before the next charge. The memory of it must neither
    // block nor break the release on the new piece.
    engine::DestroyImmediate(turn);
    GameObject* next = Tagged("Turn");
    hit.SetValue(next);
    Charge(Mode::Win);
    EXPECT_EQ(SweepUntilRelease(), 1);
}

// A teleport of the wrong kind at full power turns the sweep round. The first normal tile met on
// the way down is then released two short in both modes, although lose mode is one short on the
// way up.
TEST_F(AimingAITest, AtFullPowerOnTheWrongTeleportItSweepsBackToTheClosestNormalTile) {
    struct Case {
        const char* name;
        Mode mode;
        TileType wrong;
        float aimForward;  // the release on the normal tile, two short
    };
    const std::vector<Case> cases = {
        {"win mode backs off a negative teleport", Mode::Win, TileType::NegativeTeleport, 3.5f},
        {"lose mode backs off a positive teleport", Mode::Lose, TileType::PositiveTeleport, 3.5f},
    };
    for (const Case& c : cases) {
        hit.SetValue(Tile(c.wrong));
        Charge(c.mode);
        // Fourteen frames are exactly enough to reach power 7, and the turn happens in that same
        // frame. The two frames after it bring the power down to 6, and the release frame steps to
        // 5.5 before it aims at 5.5 - 2 = 3.5.
        ASSERT_EQ(SweepUntilRelease(14), -1) << c.name;
        EXPECT_FLOAT_EQ(ai->power(), 7) << c.name;
        EXPECT_TRUE(ai->sweepingBack()) << c.name;
        for (int i = 0; i < 2; ++i) Frame();
        EXPECT_FLOAT_EQ(ai->power(), 6) << c.name << ": the power now falls";
        // The release frame sweeps first (p 5.5), then the normal tile releases two short.
        hit.SetValue(Tile(TileType::Normal));
        ASSERT_EQ(SweepUntilRelease(1), 1) << c.name;
        EXPECT_FLOAT_EQ(aim.Value().z, c.aimForward) << c.name;
    }
}

// The way down from 7 also takes 14 frames, so the 30 frames run below leave the power standing at
// zero for a while. It must stop there and not go negative.
TEST_F(AimingAITest, ABackwardSweepWithNothingSuitableWaitsAtZeroPowerThenJumpsForwardSafely) {
    hit.SetValue(Tile(TileType::NegativeTeleport));
    Charge(Mode::Win);
    SweepUntilRelease(14);
    ASSERT_TRUE(ai->sweepingBack());
    // The teleport was needed only to turn the sweep. An untagged object suits no mode, so nothing
    // releases on the way down.
    hit.SetValue(Tagged("Untagged"));
    EXPECT_EQ(SweepUntilRelease(30), -1);
    EXPECT_FLOAT_EQ(ai->power(), 0);
    EXPECT_EQ(ai->_aimingStates, AimingStates::Aiming);
    // Held at the end of its sweep, it jumps anyway rather than wait for ever.
    EXPECT_GT(SweepUntilRelease(ai->sweepEndFrames + 1), 0);
    EXPECT_EQ(ai->fallbackJumps(), 1);
    // No normal tile was seen during this sweep, so the jump uses safePower, with no offset for
    // falling short.
    EXPECT_FLOAT_EQ(aim.Value().z, ai->safePower);
    EXPECT_FLOAT_EQ(aim.Value().y, ai->safePower);
}

// The expected power is the middle of the range that showed the normal tile: steps 2.0, 2.5 and
// 3.0 show it, so the jump uses 2.5. The offset of one or two that a normal release takes off is
// not applied here.
TEST_F(AimingAITest, AFullSweepThatFindsNothingToReleaseOnJumpsToTheLastNormalTileItShowed) {
    struct Case {
        const char* name;
        Mode mode;
        float normalFrom, normalTo;  // powers at which the probe shows a normal tile; none if equal
        float expectedPower;
    };
    const float safe = ai->safePower;
    const std::vector<Case> cases = {
        {"win mode, a normal tile short of full power", Mode::Win, 2.0f, 3.0f, 2.5f},
        {"lose mode, a normal tile short of full power", Mode::Lose, 4.0f, 5.0f, 4.5f},
        {"nothing under any arc", Mode::Win, 0.0f, 0.0f, safe},
    };
    GameObject* normal = Tile(TileType::Normal);
    GameObject* nothing = Tagged("Untagged");
    for (const Case& c : cases) {
        Charge(c.mode);
        const int before = endCharge.raised;
        int frames = 0;
        // The cap of 200 frames ends the loop if no jump ever comes; the assertion after it then
        // fails instead of the test hanging.
        for (; frames < 200 && endCharge.raised == before; ++frames) {
            // What the probe shows for the power this frame's sweep step reaches.
            const float next = std::min(ai->power() + 0.5f, 7.0f);
            // Equal bounds mean that no power shows a normal tile. Without the last comparison,
            // the 0 to 0 row would still match a power of exactly zero.
            hit.SetValue(next >= c.normalFrom && next <= c.normalTo && c.normalTo > c.normalFrom ? normal : nothing);
            Frame();
        }
        ASSERT_GT(endCharge.raised, before) << c.name << ": it jumps";
        EXPECT_GE(frames, 14 + ai->sweepEndFrames) << c.name << ": only once the sweep has stood at full power";
        EXPECT_NEAR(aim.Value().z, c.expectedPower, 0.01f) << c.name;
        EXPECT_NEAR(aim.Value().y, c.expectedPower, 0.01f) << c.name;
        ai->OnPlayerStop();
        for (int i = 0; i < 61; ++i) Frame();  // the delay after rest, then the next charge
    }
}

// The target releases the first charge in one frame, and the delay counts from OnPlayerStop: 54
// frames are 0.9 s, and 12 more make 1.1 s. The last check counts starts and not the state,
// because the target is still reported and can end the second charge at once.
TEST_F(AimingAITest, TheNextChargeStartsTheDelayAfterComingToRest) {
    hit.SetValue(Tagged("Target"));
    Charge(Mode::Win);
    ASSERT_EQ(SweepUntilRelease(), 1);
    ai->OnPlayerStop();
    for (int i = 0; i < 54; ++i) Frame();  // 0.9 s
    EXPECT_EQ(startCharge.raised, 1);
    EXPECT_EQ(ai->_aimingStates, AimingStates::EndCharge);
    for (int i = 0; i < 12; ++i) Frame();  // past 1 s
    EXPECT_EQ(startCharge.raised, 2);
}

// Two separate stops are tried. With the gameplay flag off, a requested charge stays in
// StartCharge and raises nothing.
TEST_F(AimingAITest, NothingHappensBeforeGameplayNorAfterReachingTheEnd) {
    ai->OnGamePlayStarted(true);
    isGamePlayStarted.SetValue(false);
    Frame();
    EXPECT_EQ(startCharge.raised, 0);
    ai->OnGamePlayStarted(true);
    EXPECT_EQ(ai->_aimingStates, AimingStates::StartCharge) << "unchanged: the flag is not set";

    isGamePlayStarted.SetValue(true);
    // The flag is on again by now, so only having reached the end can keep this charge from
    // starting.
    ai->OnReachedEnd();
    ai->OnGamePlayStarted(true);
    Frame();
    EXPECT_EQ(startCharge.raised, 0);
}

// The gameplay flag is already true in this fixture. The flag alone starts no charge; that takes
// the call to OnGamePlayStarted.
TEST_F(AimingAITest, ItStartsWaitingUntilGameplayStarts) {
    EXPECT_EQ(ai->_aimingStates, AimingStates::Waiting);
    for (int i = 0; i < 5; ++i) Frame();
    EXPECT_EQ(startCharge.raised, 0);
}

}  // namespace
