// The ragdoll racer on a real level: its hierarchy, its rest on the track, and its own channel wiring.
#include "game/assembly/Racer.h"

#include <string>

#include "game/assembly/RaceFixture.h"
#include "game/level/LevelFixtures.h"
#include "subsystems/aiming/AimingAI.h"
#include "subsystems/aiming/AimingHandler.h"
#include "subsystems/race/rules/EnemyTrapManager.h"
#include "subsystems/race/rules/PlayerManager.h"
#include "subsystems/race/rules/PlayerSensor.h"
#include "subsystems/race/rules/TapHandler.h"

namespace race_test {
namespace {

// Plays short scenes with the player and the opponent on the base level and reads the results from
// their channels, components and poses. Each test loads the level first, as the racers and their
// channels come with it, and lets them settle where the rest matters. Listeners count raises in
// local variables, and the started flag goes up before a launch, a trap or a fall. Time passes
// only through Run or a tick, so the limits below are game time: a check before the limit shows
// that nothing came early, one after it that the event came once.
class RacerTest : public RaceFixture {};

TEST_F(RacerTest, BothKindsCarryTheRuleComponentsOfTheirSide) {
    Load(kBaseLevel);
    engine.Tick(0.02f);  // the props move onto their heads when the racers start
    GameObject* player = Player();
    GameObject* opponent = Opponent();
    ASSERT_NE(player, nullptr);
    ASSERT_NE(opponent, nullptr);
    EXPECT_EQ(Live(player->transform()->Find(RacerPaths::kHips)).tag(), "Player");
    EXPECT_EQ(Live(opponent->transform()->Find(RacerPaths::kHips)).tag(), "Untagged");
    EXPECT_NE(player->GetComponent<TapHandler>(), nullptr);
    EXPECT_EQ(opponent->GetComponent<TapHandler>(), nullptr);
    EXPECT_NE(opponent->GetComponent<EnemyTrapManager>(), nullptr);
    // Both ragdolls carry a sensor, but only the player's may fire the events that end the game.
    EXPECT_TRUE(Live(Ragdoll(player).gameObject()->GetComponent<PlayerSensor>()).fireGameEndEvents);
    EXPECT_FALSE(Live(Ragdoll(opponent).gameObject()->GetComponent<PlayerSensor>()).fireGameEndEvents);
    EXPECT_FALSE(Live(player->transform()->Find(RacerPaths::kCrown)).gameObject()->activeSelf());
}

TEST_F(RacerTest, ARacerRestsUprightOnItsStartSpotAndFindsTheGroundUnderIt) {
    Load(kBaseLevel);
    GameObject* player = Player();
    // The middle of the start ground: the fixture's spot lies on its edge.
    player->transform()->SetPosition({0, 0.6f, -2});
    // Read after the move, so that the drift measured below is the racer's own and not the shift
    // to the middle.
    const Vector3 start = player->transform()->position();
    Run(2.0f);
    const Vector3 rest = player->transform()->position();
    EXPECT_NEAR(rest.x, start.x, 0.05f);
    EXPECT_NEAR(rest.z, start.z, 0.05f);
    EXPECT_GT(glm::dot(player->transform()->up(), engine::Vec3::up), 0.999f) << "the capsule stays upright";
    // Attached after the two seconds of rest: the count then covers the direct call of
    // PlayerStopped below and nothing from the settling before it.
    CountedChannel stopped;
    Channels(player).playerStopped.AddListener([&] { ++stopped.raised; });
    Live(player->GetComponent<PlayerManager>()).PlayerStopped();
    const engine::GameObject* standing = Live(player->GetComponent<PlayerManager>()).standingObject.Get();
    ASSERT_NE(standing, nullptr) << "resting at y " << rest.y;
    EXPECT_EQ(standing->tag(), "Ground");
    EXPECT_EQ(stopped.raised, 1);
}

TEST_F(RacerTest, ALaunchedRacerHandsOverToTheLandingRuleASecondAfterComingToRest) {
    Load(kBaseLevel);
    GameObject* player = Player();
    Run(1.0f);
    int stopped = 0;
    Channels(player).playerStopped.AddListener([&] { ++stopped; });
    isGamePlayStarted.SetValue(true);
    // From the start ground onto the first tile: a ballistic hop of four units.
    Launch(player, {0, 4.43f, 4.43f});
    // With gravity near 9.81, 4.43 m/s up gives about 0.9 s of flight, and 4.43 m/s forward covers
    // about 4 units in it. So after one second the racer has barely touched down and the move must
    // not have ended yet.
    Run(1.0f);
    EXPECT_EQ(stopped, 0) << "still landing";
    Run(3.0f);
    EXPECT_EQ(stopped, 1);
    EXPECT_EQ(Live(player->GetComponent<PlayerManager>()).currentTileIndex, 1) << "the first tile is number 1";
}

TEST_F(RacerTest, ARacerComingToRestOnATeleportIsMovedToTheDestinationAndItsRuleApplied) {
    Load(kBaseLevel);
    GameObject* player = Player();
    Run(1.0f);
    RacerChannels& channels = Channels(player);
    int stopped = 0, forward = 0, back = 0;
    channels.playerStopped.AddListener([&] { ++stopped; });
    channels.OnPositiveTeleport.AddListener([&] { ++forward; });
    channels.OnNegativeTeleport.AddListener([&] { ++back; });
    isGamePlayStarted.SetValue(true);
    // Onto the second tile ("+2"), which sends the racer on to the last tile.
    Launch(player, {0, 5.42f, 5.42f});
    // At most 300 steps of 0.02 s, six seconds in all. The loop leaves at the first raise, so the
    // checks below see the state right at the teleport, before the racer's next stop can count.
    for (int i = 0; i < 300 && forward == 0; ++i) Run(0.02f);  // a ragdoll takes its time to come to rest
    ASSERT_EQ(forward, 1);
    EXPECT_EQ(stopped, 0) << "a teleport does not end the move";
    Run(1.65f);
    const engine::Transform& last = Live(Live(levelData.allSortedTiles[2].Get()).transform());
    // The offset from the tile is projected on the tile's own forward, so the check holds
    // whichever way the last tile faces. A racer 1.2 units ahead of its centre gives 1.2, one
    // behind it gives a negative number and fails.
    const float ahead = glm::dot(Ragdoll(player).position() - last.position(), last.forward());
    EXPECT_GE(ahead, 0.5f - 1e-3f);
    EXPECT_LE(ahead, 2.0f + 1e-3f);
    // Up to 1.5 s more, ending at the first raise of either channel. The sum must be 1: the
    // destination either ends the move or sends the racer back, not both.
    for (int i = 0; i < 75 && stopped + back == 0; ++i) Run(0.02f);
    EXPECT_EQ(stopped + back, 1) << "the rule of what lies under the destination spot runs in turn";
}

TEST_F(RacerTest, ACaughtPlayerTapsFreeAndACaughtOpponentWaitsItsTime) {
    Load(kBaseLevel);
    Run(1.0f);
    int playerStopped = 0, opponentStopped = 0;
    Channels(Player()).playerStopped.AddListener([&] { ++playerStopped; });
    Channels(Opponent()).playerStopped.AddListener([&] { ++opponentStopped; });
    // Caught during a race, after a jump: the aiming of both waits for the move to end, so taps do not charge.
    isGamePlayStarted.SetValue(true);
    Live(Player()->GetComponent<AimingHandler>()).aimingStates = AimingStates::EndCharge;
    Live(Opponent()->GetComponent<AimingAI>())._aimingStates = AimingStates::EndCharge;
    Channels(Player()).OnGetTrapped.Raise();
    Channels(Opponent()).OnGetTrapped.Raise();
    // Fifteen rounds of a tap and a pause, ten frames each, make 150 frames. At 0.02 s a frame
    // that is 3 s, more than the 2.7 s run below, so the tapping does not dry up before the player
    // is free.
    for (int i = 0; i < 15; ++i) {
        input.QueueTap({10, 10}, 5);
        input.QueueIdleFrames(5);
    }
    // The release is due at about 2 + 0.5 = 2.5 s. The first check at 1.9 s lies before it and the
    // second at 1.9 + 0.8 = 2.7 s just after it, so both an early and a late release fail.
    Run(1.9f);
    EXPECT_EQ(playerStopped, 0);
    EXPECT_EQ(opponentStopped, 0);
    Run(0.8f);
    EXPECT_EQ(playerStopped, 1) << "two seconds of tapping, then half a second";
    EXPECT_EQ(opponentStopped, 1) << "enemyTimeInTrap, then half a second";
    // Two racers came free but the trap's UI is hidden once: the opponent's release must not raise
    // this event too.
    EXPECT_EQ(hideTrapUi.raised, 1);
}

// The jump button taps free too: Space or the gamepad's A, each tap held five frames.
struct JumpButton {
    const char* name;
    engine::KeyCode key;
    engine::GamepadButton pad;
};
class CaughtPlayerTapTest : public RaceFixture, public ::testing::WithParamInterface<JumpButton> {};

TEST_P(CaughtPlayerTapTest, TapsFreeWithTheJumpButtonAndNeverCharge) {
    const JumpButton b = GetParam();
    Load(kBaseLevel);
    Run(1.0f);
    int stopped = 0, charges = 0;
    Channels(Player()).playerStopped.AddListener([&] { ++stopped; });
    // The same button also charges a jump, so charges are counted beside the stops to show that a
    // tap on the trap does not start one.
    Channels(Player()).startCharge.AddListener([&] { ++charges; });
    isGamePlayStarted.SetValue(true);
    Live(Player()->GetComponent<AimingHandler>()).aimingStates = AimingStates::EndCharge;
    Channels(Player()).OnGetTrapped.Raise();
    // Builds the input change for one queued frame. The inner lambda copies b and down because it
    // runs later, when the frame is played, and down is gone once hold has returned.
    auto hold = [b](bool down) {
        return [b, down](engine::ScriptedInput& in) {
            // Each parameter set names one device and leaves the other at None, which is skipped
            // here, so the key and the pad button are tested apart.
            if (b.key != engine::KeyCode::None) in.SetKey(b.key, down);
            if (b.pad != engine::GamepadButton::None) in.SetGamepadButton(b.pad, down);
        };
    };
    // The button stays down through the idle frames until it is set up again: one frame down and
    // four idle make five held, then five released. Without the release the next round would be no
    // new press.
    for (int i = 0; i < 15; ++i) {
        input.QueueFrame(hold(true));
        input.QueueIdleFrames(4);
        input.QueueFrame(hold(false));
        input.QueueIdleFrames(4);
    }
    Run(1.9f);
    EXPECT_EQ(stopped, 0);
    EXPECT_EQ(charges, 0) << "a tap on the trap is no charge";
    Run(0.8f);
    EXPECT_EQ(stopped, 1) << "two seconds of tapping, then half a second";
}

// The last argument names each case after its button. GoogleTest accepts only letters, digits and
// underscores in such names, which also binds any button added here.
INSTANTIATE_TEST_SUITE_P(JumpButtons, CaughtPlayerTapTest,
                         ::testing::Values(JumpButton{"Space", engine::KeyCode::Space, engine::GamepadButton::None},
                                           JumpButton{"A", engine::KeyCode::None, engine::GamepadButton::South}),
                         [](const ::testing::TestParamInfo<JumpButton>& p) { return std::string(p.param.name); });

TEST_F(RacerTest, ThePlayersFallLosesTheLevel) {
    Load(kBaseLevel);
    // Raised first, so that the false read at the end shows the fall lowering it.
    isGamePlayStarted.SetValue(true);
    Player()->transform()->SetPosition({30, -5, 0});
    Run(0.1f);
    EXPECT_EQ(levelLose.raised, 1);
    EXPECT_FALSE(isGamePlayStarted.Value());
}

}  // namespace
}  // namespace race_test
