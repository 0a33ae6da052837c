// Race levels: racers on their start spots, target holders over their tiles, and the scene-wide rules answering a
// target hit and the finish, on the fixture level and on every shipped level.
#include "game/assembly/RaceSetup.h"

#include <filesystem>

#include "game/LevelCatalog.h"
#include "game/assembly/RaceFixture.h"
#include "game/assembly/Racer.h"
#include "game/level/LevelFixtures.h"
#include "game/level/LevelList.h"
#include "subsystems/race/board/TileManager.h"
#include "subsystems/race/rules/PlayerManager.h"
#include "subsystems/race/rules/PlayerSensor.h"
#include "subsystems/race/rules/TargetManager.h"

namespace race_test {
namespace {

class RaceSetupTest : public RaceFixture {};

TEST_F(RaceSetupTest, TheRacersStandOnTheLevelsStartSpotsAndRankOpponentsFirst) {
    Load(kBaseLevel);
    GameObject* player = Player();
    GameObject* opponent = Opponent();
    ASSERT_NE(player, nullptr);
    ASSERT_NE(opponent, nullptr);
    // A racer's root stands at its soles.
    EXPECT_EQ(player->transform()->position(), Vector3(0, 0.5f, -3));
    EXPECT_EQ(opponent->transform()->position(), Vector3(1, 0.5f, -3));
    EXPECT_TRUE(player->transform()->IsChildOf(level->transform())) << "racers go with their level";
    ASSERT_EQ(rules->gamePlay->racers().size(), 2u);
    // Opponents come before the player in this list, though both are equally far along at z = -3.
    // With two racers, losing that tie puts the player in place 2.
    EXPECT_EQ(rules->gamePlay->racers()[0].Get(), opponent);
    EXPECT_EQ(rules->gamePlay->racers()[1].Get(), player);
    EXPECT_EQ(playerPosition.Value(), 2) << "level at the start: the tie goes against the player";
}

TEST_F(RaceSetupTest, ATouchedTargetThrowsATrapThatTheNextLevelLoadRemoves) {
    Load(kBaseLevel);
    GameObject* holder = Live(level->transform()->Find("Targets/TargetHolder 0")).gameObject();
    auto& manager = Live(holder->GetComponent<TargetManager>());
    // The holder already knows the tile under it once the level is loaded, before any frame has
    // run.
    EXPECT_EQ(Live(manager.GetStandingObject()).tag(), "Tile");

    isGamePlayStarted.SetValue(true);
    // Thrown at the target from the side, hips first.
    Ragdoll(Player()).SetPosition({-2, 1.8f, 3});
    // The velocity has only an x part, so the racer flies across the track from x = -2 and not
    // along it.
    Launch(Player(), {6, 0, 0});
    Run(1.0f);
    EXPECT_TRUE(manager.isHit);
    GameObject* trap = scene.Find("Trap");
    ASSERT_NE(trap, nullptr);
    // Counts the tiles linked to this very trap: 0 would mean a trap that no tile knows of, 2 or
    // more a trap shared between tiles.
    int trapped = 0;
    for (const auto& tile : levelData.allSortedTiles)
        if (Live(tile.Get()).GetComponent<TileManager>()->connectedTrap.Get() == trap) ++trapped;
    EXPECT_EQ(trapped, 1);

    // Only the channel is raised and no second level is built, so the trap has to go because of
    // the load event itself and not because its level was destroyed.
    onLevelLoaded.channel.Raise();
    // One frame passes before the check, which leaves room for a removal that takes effect only
    // within a frame.
    engine.Tick(0.02f);
    EXPECT_EQ(scene.Find("Trap"), nullptr);
}

TEST_F(RaceSetupTest, ThePlayerFirstIntoTheFinishWinsAndTheEndOfTheLevelStopsPlay) {
    Load(kBaseLevel);
    isGamePlayStarted.SetValue(true);
    // Moving the ragdoll straight over the finish and letting it drop skips the leaps, so the test
    // does not depend on aiming.
    Live(Player()->transform()->Find(RacerNames::kRagdoll)).SetPosition({0, 2.5f, 11});
    Run(1.0f);
    EXPECT_EQ(levelWin.raised, 1);
    EXPECT_TRUE(Live(Player()->transform()->Find(RacerPaths::kCrown)).gameObject()->activeSelf());
    // Read before the channel is raised, so that the check below counts only what the end of the
    // level adds.
    const int hiddenBefore = hideTutorial.raised;  // the charge that gameplay's start began hid it once
    // OnLevelWin and levelWin are two channels. The rules raised levelWin when the player reached
    // the finish; here the test itself raises OnLevelWin, to see how the rules answer the level's
    // end.
    OnLevelWin.channel.Raise();
    EXPECT_EQ(playerPosition.Value(), 1);
    EXPECT_EQ(hideTutorial.raised, hiddenBefore + 1);
}

TEST_F(RaceSetupTest, AnOpponentInTheFinishRanksAheadOfThePlayerWhateverTileItLeftFrom) {
    Load(kBaseLevel);
    isGamePlayStarted.SetValue(true);
    // By tiles alone the player leads, 1 against the opponent's 0, so only the finish can put the
    // opponent ahead.
    Live(Player()->GetComponent<PlayerManager>()).currentTileIndex = 1;  // the player stood on a tile last
    Live(Opponent()->transform()->Find(RacerNames::kRagdoll)).SetPosition({1, 2.5f, 11});  // from the start line
    Run(1.0f);
    // Checked first, since the ranking below means nothing if the opponent missed the finish.
    ASSERT_TRUE(Live(Opponent()->GetComponentInChildren<PlayerSensor>(true)).hasReachedEnd());
    // Still 0: the opponent went from the start line into the finish without standing on a tile,
    // and place 2 for the player therefore cannot come from tile numbers.
    EXPECT_EQ(Live(Opponent()->GetComponent<PlayerManager>()).currentTileIndex, 0);
    EXPECT_EQ(playerPosition.Value(), 2);
}

TEST_F(RaceSetupTest, EveryShippedLevelStartsItsRacersOnGroundWithAStandingTargetEach) {
    const std::filesystem::path folder = AssetsFolder() / "levels";
    const LevelListResult list = LoadLevelList(folder);
    ASSERT_TRUE(list.ok());
    for (const std::string& name : list.list->levels) {
        LevelLoadResult result = LoadLevelFile(folder / name);
        ASSERT_TRUE(result.ok()) << name;
        // Each pass replaces the level of the pass before, so the racers and holders counted below
        // belong to this level alone.
        Load(*result.level);
        std::vector<GameObject*> racers;
        scene.FindGameObjectsWithTag("Enemy", racers);
        racers.push_back(Player());
        // The level lists only its opponents; the one more is the player.
        EXPECT_EQ(racers.size(), result.level->opponents.size() + 1) << name;
        for (GameObject* racer : racers) {
            auto& manager = Live(racer->GetComponent<PlayerManager>());
            int stopped = 0;
            Channels(racer).playerStopped.AddListener([&] { ++stopped; });
            // The landing rule is called directly and no tick runs after the load, so it judges
            // the exact start spot, before physics can move the racer.
            manager.PlayerStopped();
            EXPECT_EQ(stopped, 1) << name << ": a racer at its start spot stands on plain ground or a tile";
        }
        std::vector<TargetManager*> holders;
        level->GetComponentsInChildren(holders);
        EXPECT_EQ(holders.size(), result.level->targetHolders.size()) << name;
        for (TargetManager* holder : holders)
            EXPECT_NE(levelData.allSortedTiles.IndexOf(holder->GetStandingObject()), -1)
                << name << ": " << holder->gameObject()->name << " stands over a tile of the track";
    }
}

}  // namespace
}  // namespace race_test
