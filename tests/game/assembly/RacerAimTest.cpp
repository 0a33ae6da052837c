// The racers' aiming on real levels: the player's drag launches the stand-in onto a tile further along and the
// landing rule runs; an opponent aims by itself and charges again after it has come to rest.
#include "game/assembly/ArcSight.h"
#include "game/assembly/RacerAim.h"

#include <filesystem>

#include "game/LevelCatalog.h"
#include "game/assembly/RaceFixture.h"
#include "subsystems/aiming/AimingAI.h"
#include "subsystems/aiming/AimingHandler.h"
#include "subsystems/aiming/TestTrajectory.h"
#include "subsystems/race/rules/PlayerManager.h"

namespace race_test {
namespace {

class RacerAimTest : public RaceFixture {
protected:
    // Loads the level but does not start play, so that each test can choose whether a touch or
    // setting the variable starts it.
    void LoadShipped(const char* name) {
        LevelLoadResult result = LoadLevelFile(AssetsFolder() / "levels" / name);
        ASSERT_TRUE(result.ok()) << name;
        Load(*result.level);
    }
    // The line renderer on the racer's trajectory child. Its number of points tells whether an arc
    // is drawn: it is 0 once a launch or a cancel has ended the aim.
    static engine::LineRenderer& Arc(GameObject* racer) {
        return Live(Live(Live(racer).transform()->Find(RacerPaths::kTrajectory)).gameObject()
                        ->GetComponent<engine::LineRenderer>());
    }
};

TEST_F(RacerAimTest, ADragOfThePlayerLandsTheRacerOnATileFurtherAlongAndTheLandingRuleRuns) {
    LoadShipped("level-01.json");
    // A second of ticks lets the ragdolls settle on their start spots before the position is noted
    // and the drag begins.
    Run(1.0f);
    GameObject* player = Player();
    auto& manager = Live(player->GetComponent<PlayerManager>());
    RacerChannels& channels = Channels(player);
    int started = 0, launched = 0, stopped = 0;
    channels.startCharge.AddListener([&] { ++started; });
    channels.endCharge.AddListener([&] { ++launched; });
    channels.playerStopped.AddListener([&] { ++stopped; });
    const float startZ = Ragdoll(player).position().z;

    // The first touch starts gameplay and the charge; a short drag up adds a little power, then the release.
    input.QueueDrag({270, 300}, {270, 330}, 10);
    // Ten ticks, in which the ten-frame drag has begun but is not yet released, so the arc can be
    // seen while aiming. The five ticks of the next Run take in the release.
    Run(0.2f);
    EXPECT_TRUE(isGamePlayStarted.Value());
    EXPECT_EQ(started, 1);
    EXPECT_GT(Arc(player).positionCount(), 1) << "the arc is drawn while aiming";
    Run(0.1f);
    // An ASSERT, because without a launch the power, the landing and the wait below would have
    // nothing to show.
    ASSERT_EQ(launched, 1);
    EXPECT_EQ(Arc(player).positionCount(), 0) << "the launch stops the drawing";
    const float power = Live(player->GetComponent<AimingHandler>()).angleY();
    // A tap without any drag leaps at power 5, so the 30 units dragged upwards must have added
    // something, but less than 2.
    EXPECT_GT(power, 5.0f);
    EXPECT_LT(power, 7.0f);

    // A ragdoll takes a few seconds to come to rest after a long leap.
    for (int i = 0; i < 400 && stopped == 0; ++i) Run(0.02f);
    // The wait above gives up after 400 ticks, 8 seconds of game time, so a racer that never comes
    // to rest fails here and does not hang the test. It also ends on the first stop, so a count of
    // 1 means the rule ran once.
    EXPECT_EQ(stopped, 1) << "at rest, a second later the landing rule ends the move";
    EXPECT_GT(Ragdoll(player).position().z, startZ + 3.0f);
    const GameObject* standing = manager.standingObject.Get();
    ASSERT_NE(standing, nullptr);
    EXPECT_EQ(standing->tag(), "Tile");
    // A racer that has not yet stood on a tile has index 0, so 2 or more means the leap carried it
    // over the first tile.
    EXPECT_GE(manager.currentTileIndex, 2) << "past the first tile";
    // The move is over and the aim is back in its waiting state.
    EXPECT_EQ(Live(player->GetComponent<AimingHandler>()).aimingStates, AimingStates::Waiting);
}

TEST_F(RacerAimTest, TheStartingTapLeapsThePlayerAtPowerFiveWhetherHeldAFrameOrShorterThanOne) {
    // With 0 held frames the press and the release fall into the same frame, so the tap must not
    // be lost for lack of a frame in which the finger is down.
    for (const int heldFrames : {1, 0}) {
        LoadShipped("level-01.json");
        // The variable belongs to the fixture and not to the level, so after the first pass it is
        // still true. Without the reset the second tap would not be the one that starts play.
        isGamePlayStarted.SetValue(false);
        Run(1.0f);
        GameObject* player = Player();
        int launched = 0;
        Channels(player).endCharge.AddListener([&] { ++launched; });
        input.QueueTap({270, 300}, heldFrames);
        Run(0.1f);
        EXPECT_TRUE(isGamePlayStarted.Value()) << heldFrames;
        EXPECT_EQ(launched, 1) << heldFrames;
        // No drag is mixed in, so the power stays exactly at its starting value.
        EXPECT_FLOAT_EQ(Live(player->GetComponent<AimingHandler>()).angleY(), 5.0f) << heldFrames;
    }
}

TEST_F(RacerAimTest, OnlyThePlayersArcIsShownWithItsSight) {
    LoadShipped("level-01.json");
    std::vector<GameObject*> racers{Player()};
    scene.FindGameObjectsWithTag("Enemy", racers);
    ASSERT_GT(racers.size(), 1u);
    for (GameObject* racer : racers) {
        const bool isPlayer = racer == Player();
        GameObject& probe = *Arc(racer).gameObject();
        // Opponents have the line renderer too, only switched off, because their aim still works
        // through the same probe object. The sight, which colours the arc and marks the landing,
        // is added for the player alone.
        EXPECT_EQ(Arc(racer).enabled(), isPlayer) << racer->name;
        EXPECT_EQ(probe.GetComponent<ArcSight>() != nullptr, isPlayer) << racer->name;
    }
}

TEST_F(RacerAimTest, AShortReleaseCancelsWithoutAJump) {
    LoadShipped("level-01.json");
    Run(1.0f);
    GameObject* player = Player();
    int launched = 0, cancelled = 0;
    // Both channels are counted, as a release must end in exactly one of them: a launch or a
    // cancel.
    Channels(player).endCharge.AddListener([&] { ++launched; });
    Channels(player).cancelCharge.AddListener([&] { ++cancelled; });
    const Vector3 start = Ragdoll(player).position();
    // A long pull down takes the power to zero.
    input.QueueDrag({270, 900}, {270, 0}, 20);
    // Fifty ticks, well past the twenty frames of the drag, so the release is handled and any leap
    // would have had time to show.
    Run(1.0f);
    EXPECT_EQ(launched, 0);
    EXPECT_EQ(cancelled, 1);
    EXPECT_EQ(Arc(player).positionCount(), 0);
    // A small tolerance, since a ragdoll at rest may still shift a little; a real leap moves the
    // racer by whole units.
    EXPECT_NEAR(Ragdoll(player).position().z, start.z, 0.05f);
}

TEST_F(RacerAimTest, AnOpponentAimsByItselfLandsAndChargesAgainAfterItsDelay) {
    // Set before the level is loaded, because the racers take their tuning from the assets when
    // they are built.
    assets.aiming.enemySmartPercentage = 0;  // lose mode: on plain tiles it releases at full power
    LoadShipped("level-01.json");
    Run(1.0f);
    GameObject* opponent = Opponent();
    RacerChannels& channels = Channels(opponent);
    int started = 0, launched = 0, stopped = 0;
    channels.startCharge.AddListener([&] { ++started; });
    channels.endCharge.AddListener([&] { ++launched; });
    channels.playerStopped.AddListener([&] { ++stopped; });
    const float startZ = Ragdoll(opponent).position().z;

    // Play is started through the variable and not by a touch, so the player's racer gets no input
    // and the opponent acts alone.
    isGamePlayStarted.SetValue(true);
    Run(3.0f);
    // Exactly 1 after three seconds: the opponent has charged and has not begun a second charge
    // before its first leap was over.
    ASSERT_EQ(started, 1);
    ASSERT_EQ(launched, 1) << "released on something its probe reported";
    // Ticks one frame at a time so that the loop ends on the very frame of the stop. The delay
    // checked below is measured from that frame, and a longer step would blur it.
    for (int frame = 0; frame < 300 && stopped == 0; ++frame) engine.Tick(0.02f);
    ASSERT_EQ(stopped, 1);
    EXPECT_GT(Ragdoll(opponent).position().z, startZ + 5.0f);
    EXPECT_EQ(Live(opponent->GetComponent<PlayerManager>()).standingObject->tag(), "Tile");
    // Stops 0.1 s short of the delay, when no new charge may have begun; the 0.2 s that follow end
    // 0.1 s past it, when the second one must have. The margins leave a few ticks of 0.02 s on
    // either side.
    Run(assets.aiming.enemyDelayAfterStop - 0.1f);
    EXPECT_EQ(started, 1) << "waiting out the delay";
    Run(0.2f);
    EXPECT_EQ(started, 2);
}

TEST_F(RacerAimTest, ALevelsOpponentSkillReachesItsOpponentsAndNotThePlayersRacer) {
    // These two apply to opponents only and must be set before the load that builds the racers.
    // The general values in assets.aiming are left as they are, which is what the player's racer
    // is compared with below.
    assets.opponentDelayAfterStop = 2.0f;
    assets.opponentSmartPercentage = 10.0f;
    LoadShipped("level-01.json");
    EXPECT_FLOAT_EQ(Live(Opponent()->GetComponent<RacerAim>()).enemyDelayAfterStop.Value(), 2.0f);
    EXPECT_FLOAT_EQ(Live(Opponent()->GetComponent<AimingAI>()).enemySmartPercentage, 10.0f);
    EXPECT_FLOAT_EQ(Live(Player()->GetComponent<RacerAim>()).enemyDelayAfterStop.Value(),
                    assets.aiming.enemyDelayAfterStop)
        << "the autopilot playing the player's racer keeps the tuning's pace";
}

}  // namespace
}  // namespace race_test
