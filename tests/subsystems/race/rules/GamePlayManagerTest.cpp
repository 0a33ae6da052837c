// Race standings: the racers collected at load, the level's first press, the ranking with ties against the player
// and the finishers ahead of the track, and the trap thrown ahead of a target that was hit.
#include "subsystems/race/rules/GamePlayManager.h"

#include <set>
#include <string>
#include <vector>

#include "subsystems/race/rules/PlayerManager.h"
#include "subsystems/race/rules/PlayerSensor.h"
#include "subsystems/race/rules/RulesFixture.h"
#include "subsystems/race/rules/TargetManager.h"
#include "subsystems/race/rules/TrapManager.h"

namespace rules_test {
namespace {

// Wires a manager to variables and channels the tests can read, plus a finish volume. Racers are
// added by each test before OnLevelLoad, because that call collects them by tag.
class GamePlayManagerTest : public RulesFixture {
protected:
    CountedChannel hideTutorial;
    // Starts at 1 rather than 0 so that the reset done at load can be seen.
    Korvane::IntVariable arrivals{1};
    Korvane::IntVariable playerPosition{0};
    Korvane::BoolVariable racersLevel{false};
    // The prefab is a function that builds the trap, so every instance is a bare object with only
    // a TrapManager.
    engine::Prefab trap{"Trap", [](GameObject& root) { root.AddComponent<TrapManager>(); }};
    GamePlayManager* manager = nullptr;
    engine::BoxCollider* finish = nullptr;

    GamePlayManagerTest() {
        GameObject* end = scene.CreateGameObject("Finish");
        // The tag identifies this volume as the end of the track when a racer's sensor enters it.
        end->SetTag("EndTrack");
        finish = end->AddComponent<engine::BoxCollider>();
        GameObject* go = scene.CreateGameObject("GamePlayManager");
        manager = go->AddComponent<GamePlayManager>();
        manager->levelData = &levelData;
        manager->trap = &trap;
        manager->gamePlayStarted = &gamePlayStarted;
        manager->hideTutorial = hideTutorial.get();
        manager->numberOfReachEndPlayers = &arrivals;
        manager->playerPosition = &playerPosition;
        manager->racersLevel = &racersLevel;
    }

    // A racer whose PlayerManager sits on its root; the tag may sit on a child (as on a hip).
    PlayerManager* AddRacer(const char* tag, int tileIndex) {
        GameObject* root = scene.CreateGameObject(tag);
        root->SetTag(tag);
        auto* m = root->AddComponent<PlayerManager>();
        // The ranking compares this index, so tests move a racer by changing it and need no real
        // track.
        m->currentTileIndex = tileIndex;
        return m;
    }

    // A racer with its finish sensor on a child, as on the ragdoll.
    PlayerSensor* AddRacerWithSensor(const char* tag, int tileIndex) {
        PlayerManager* rule = AddRacer(tag, tileIndex);
        return scene.CreateGameObject("Ragdoll", rule->transform())->AddComponent<PlayerSensor>();
    }
    // The racer enters the finish volume.
    void Finish(PlayerSensor* sensor) { sensor->OnEnterVolume(Live(finish)); }

    // Two frames pass, so that by the time this returns the press has been taken and the standings
    // have been ranked after it.
    void Press() {
        input.QueueTap({100, 100});
        Frame();
        Frame();
    }
};

// The tile index of each opponent and of the player, and the place the player must get.
struct RankCase {
    const char* what;
    std::vector<int> opponents;
    int player;
    int place;
    bool level = false;  // no racer ahead of another
};

class RankingTest : public GamePlayManagerTest, public ::testing::WithParamInterface<RankCase> {};

// The place is one plus the number of opponents whose index is equal or higher. With opponents on
// 9 and 7 and the player on 7, both count and the player is third. The ranking done at load is
// enough, so no press is needed.
TEST_P(RankingTest, ThePlayersPlaceCountsEveryOpponentAheadOrLevel) {
    const RankCase& c = GetParam();
    for (int key : c.opponents) AddRacer("Enemy", key);
    AddRacer("Player", c.player);
    manager->OnLevelLoad();
    EXPECT_EQ(playerPosition.Value(), c.place) << c.what;
    EXPECT_EQ(racersLevel.Value(), c.level) << c.what;
}

// A player alone on the track is first and does not count as level, since there is nobody to be
// level with.
INSTANTIATE_TEST_SUITE_P(
    Standings, RankingTest,
    ::testing::Values(RankCase{"all four at the start: the player is last, all level", {0, 0, 0}, 0, 4, true},
                      RankCase{"a level opponent ranks ahead", {9, 7}, 7, 3},
                      RankCase{"ahead of everyone", {3, 1, 2}, 5, 1},
                      RankCase{"between two", {8, 2}, 5, 2},
                      RankCase{"alone on the track", {}, 3, 1}));

// After the first press every frame ranks again. The player leads 7 to 5, drops to second when the
// opponent reaches 7, and has to move on to 8 to lead again; having led before gives no advantage.
TEST_F(GamePlayManagerTest, ATieGoesAgainstThePlayerEvenAfterThePlayerLed) {
    PlayerManager* opponent = AddRacer("Enemy", 5);
    PlayerManager* player = AddRacer("Player", 7);
    manager->OnLevelLoad();
    Press();
    EXPECT_EQ(playerPosition.Value(), 1);
    opponent->currentTileIndex = 7;
    Frame();
    EXPECT_EQ(playerPosition.Value(), 2);
    player->currentTileIndex = 8;
    Frame();
    EXPECT_EQ(playerPosition.Value(), 1);
}

// Opponents are numbered by their position in the list, and finishers refers to those numbers.
struct FinishCase {
    const char* what;
    std::vector<int> opponents;   // the tile each last stood on
    std::vector<int> finishers;   // who enters the finish, one per frame in this order; -1 is the player
    int player;
    int place;
};

class FinishRankingTest : public GamePlayManagerTest, public ::testing::WithParamInterface<FinishCase> {};

// Once in the finish, a racer's last tile no longer matters: it is ahead of everyone on the track,
// and finishers rank by arrival.
TEST_P(FinishRankingTest, ARacerPastTheLastTileRanksAheadOfTheTrackAndFinishersInTheOrderTheyArrived) {
    const FinishCase& c = GetParam();
    std::vector<PlayerSensor*> opponents;
    for (int tile : c.opponents) opponents.push_back(AddRacerWithSensor("Enemy", tile));
    PlayerSensor* player = AddRacerWithSensor("Player", c.player);
    manager->OnLevelLoad();
    Press();
    for (int who : c.finishers) {
        Finish(who < 0 ? player : opponents[static_cast<size_t>(who)]);
        // One frame between arrivals, so they are ranked one at a time as in a race.
        Frame();
    }
    EXPECT_EQ(playerPosition.Value(), c.place) << c.what;
}

// In the third row the player left from tile 2 and still beats the opponent on 9 who has not
// arrived, so only the earlier finisher is ahead. In the last row the opponent created first
// arrives after the player and must not push the player down.
INSTANTIATE_TEST_SUITE_P(
    Finishers, FinishRankingTest,
    ::testing::Values(
        FinishCase{"three in the finish, left from tiles behind the player", {2, 2, 2}, {0, 1, 2}, 6, 4},
        FinishCase{"one in the finish, the player ahead of the rest", {3, 1, 4}, {0}, 5, 2},
        FinishCase{"the player into the finish second", {9, 9}, {1, -1}, 2, 2},
        FinishCase{"the first one in scene order came last", {0, 0}, {1, -1, 0}, 0, 2}));

// All three stand on tile 2, so the start is level. Then the winner is ahead by its arrival and
// the other opponent by the tie, which makes the player third.
TEST_F(GamePlayManagerTest, TheArrivalThatEndsTheRaceCountsInTheLastStandings) {
    PlayerSensor* winner = AddRacerWithSensor("Enemy", 2);
    AddRacerWithSensor("Enemy", 2);
    AddRacerWithSensor("Player", 2);
    manager->OnLevelLoad();
    Press();
    ASSERT_TRUE(racersLevel.Value());
    Finish(winner);
    // No frame runs between the arrival and this call, so finishing the game has to rank once more
    // by itself.
    manager->OnGameFinished();  // in the same moment, before any later frame could rank
    EXPECT_EQ(playerPosition.Value(), 3);
    EXPECT_FALSE(racersLevel.Value());
}

// The player is created between the two opponents, which separates the expected order from plain
// scene order.
TEST_F(GamePlayManagerTest, LoadCollectsTheOpponentsInSceneOrderThenThePlayerAndResetsTheArrivals) {
    AddRacer("Enemy", 0)->gameObject()->name = "A";
    AddRacer("Player", 0)->gameObject()->name = "P";
    AddRacer("Enemy", 0)->gameObject()->name = "B";
    manager->OnLevelLoad();
    std::vector<std::string> names;
    for (const auto& r : manager->racers()) names.push_back(Live(r).name);
    EXPECT_EQ(names, (std::vector<std::string>{"A", "B", "P"}));
    EXPECT_EQ(arrivals.Value(), 0);
}

// Follows the whole cycle: load, first press, finish and the next load. Ranking runs once at load
// and then pauses until the press.
TEST_F(GamePlayManagerTest, RankingWaitsForTheFirstPressAndEachLevelNeedsItsOwn) {
    PlayerManager* opponent = AddRacer("Enemy", 0);
    AddRacer("Player", 1);
    manager->OnLevelLoad();
    EXPECT_EQ(playerPosition.Value(), 1) << "one ranking at load";
    // Puts the opponent ahead of the player, so any ranking before the press would change the
    // place to 2.
    opponent->currentTileIndex = 4;
    Run(0.1f);
    EXPECT_EQ(playerPosition.Value(), 1) << "nothing is ranked before the first press";
    EXPECT_FALSE(gamePlayStarted.Value());

    Press();
    EXPECT_TRUE(gamePlayStarted.Value());
    EXPECT_EQ(hideTutorial.raised, 1);
    EXPECT_EQ(playerPosition.Value(), 2);
    Press();
    EXPECT_EQ(hideTutorial.raised, 1) << "later presses are not first presses";

    // Finishing raises the hide signal as well, so the count goes to 2 here and to 3 with the next
    // level's first press.
    manager->OnGameFinished();
    EXPECT_FALSE(gamePlayStarted.Value());
    EXPECT_EQ(hideTutorial.raised, 2);
    manager->OnLevelLoad();
    Press();
    EXPECT_TRUE(gamePlayStarted.Value()) << "the next level takes its own first press";
    EXPECT_EQ(hideTutorial.raised, 3);
}

// The opponent is eight tiles ahead, so first place can only come from the win itself.
TEST_F(GamePlayManagerTest, WinningSetsFirstPlaceWhateverTheTiles) {
    AddRacer("Enemy", 9);
    AddRacer("Player", 1);
    manager->OnLevelLoad();
    ASSERT_EQ(playerPosition.Value(), 2);
    manager->OnWin();
    EXPECT_EQ(playerPosition.Value(), 1);
}

// Traps are reused: load makes hidden copies, a throw takes one, and an opened trap goes back to
// wait for the next throw.
TEST_F(GamePlayManagerTest, TrapsComeFromHiddenCopiesMadeAtLoadOnePerTargetAndAreThrownAgainOnceOpened) {
    BuildTrack(NormalTiles(8));
    GameObject* holder = scene.CreateGameObject("Holder");
    holder->transform()->SetPosition(TileCentre(1));
    holder->AddComponent<TargetManager>()->layer = engine::LayerMask::Of(kTrackLayer);
    std::vector<GameObject*> targets;
    for (float x : {-0.5f, 0.5f}) {
        GameObject* target = scene.CreateGameObject("Target", holder->transform());
        // Load counts targets by this tag, so two of them lead to two hidden copies.
        target->SetTag("Target");
        target->transform()->SetLocalPosition({x, 1.5f, 0});
        targets.push_back(target);
    }
    auto traps = [&] {
        std::vector<TrapManager*> all;
        // The flag includes inactive objects. Find does not see the hidden copies, which is how
        // the next check tells hidden from missing.
        scene.FindObjectsOfType(all, true);
        return all;
    };
    manager->OnLevelLoad();
    ASSERT_EQ(traps().size(), 2u);
    EXPECT_EQ(scene.Find("Trap"), nullptr) << "hidden until thrown";

    manager->OnPlayerHitTarget(targets[0]);
    GameObject* first = scene.Find("Trap");
    ASSERT_NE(first, nullptr);
    auto& kept = Live(first->GetComponent<TrapManager>());
    EXPECT_TRUE(kept.keptForReuse);
    kept.EndTrap();
    // A trap is put away one second after it opens, so 1.1 s is just enough.
    Run(1.1f);
    EXPECT_TRUE(kept.isPutAway()) << "put away a second after opening, not destroyed";

    // The put-away trap and the other copy, then (more throws than targets) a fresh trap, no copy taken twice.
    for (int i = 0; i < 3; ++i) manager->OnPlayerHitTarget(targets[1]);
    int out = 0;
    for (TrapManager* t : traps()) out += t->isPutAway() ? 0 : 1;
    EXPECT_EQ(out, 3);
    EXPECT_EQ(traps().size(), 3u);
    // Three traps already cover the two targets, so the load has nothing to add.
    manager->OnLevelLoad();
    EXPECT_EQ(traps().size(), 3u) << "another load with as many targets makes no more copies";
}

// One track layout, the tile below the target's holder and every tile the trap may reach from
// there.
struct TrapCase {
    const char* what;
    int trackLength;
    std::vector<int> teleports;  // track positions of teleport tiles
    int under;                   // track position under the holder; -1: over no tile
    std::set<int> allowed;       // where the trap may land
};

class TrapPlacementTest : public GamePlayManagerTest, public ::testing::WithParamInterface<TrapCase> {};

// The landing tile is random, so each row is tried with 16 fixed seeds. Every landing must be
// allowed, and together they must reach every allowed tile, which also catches a choice that is
// too narrow.
TEST_P(TrapPlacementTest, AHitTargetThrowsATrapOneToThreeTilesAheadSkippingTeleports) {
    const TrapCase& c = GetParam();
    std::vector<TileData> tiles = NormalTiles(c.trackLength);
    for (int t : c.teleports) tiles[static_cast<size_t>(t)] = {TileType::PositiveTeleport, 1};
    std::vector<GameObject*> track = BuildTrack(tiles);

    std::set<int> seen;
    for (uint32_t seed = 1; seed <= 16; ++seed) {
        engine::Random::InitState(seed);
        // Removes the marks left by the previous seed; otherwise the search below would find two
        // tiles holding a trap.
        for (GameObject* t : track) {
            auto& m = Live(t->GetComponent<TileManager>());
            m.hasTrap = false;
            m.connectedTrap.Reset();
        }
        GameObject* holder = scene.CreateGameObject("Holder");
        // With -1 the holder stands far to the side, where there is no tile beneath it.
        holder->transform()->SetPosition(c.under >= 0 ? TileCentre(c.under) : Vector3{30, 0, 0});
        holder->AddComponent<TargetManager>()->layer = engine::LayerMask::Of(kTrackLayer);
        GameObject* target = scene.CreateGameObject("Target", holder->transform());
        target->transform()->SetLocalPosition({0, 1.5f, 0});
        // The trap starts at this child point, 0.2 above the target, and not at the target's own
        // centre.
        GameObject* point = scene.CreateGameObject("TrapPoint", target->transform());
        point->transform()->SetLocalPosition({0, 0.2f, 0});

        // No load has run in this test, so there are no hidden copies and each throw makes a new
        // trap.
        manager->OnPlayerHitTarget(target);
        GameObject* thrown = scene.Find("Trap");
        ASSERT_NE(thrown, nullptr);
        EXPECT_EQ(thrown->transform()->position(), point->transform()->position()) << "it starts at the target";
        // Stays -1 until a marked tile is found, so a second marked tile fails the check inside
        // the loop and none at all fails the one after it.
        int landedOn = -1;
        for (size_t i = 0; i < track.size(); ++i) {
            auto& m = Live(track[i]->GetComponent<TileManager>());
            if (!m.hasTrap) continue;
            EXPECT_EQ(landedOn, -1) << "one tile holds the trap";
            EXPECT_EQ(m.connectedTrap.Get(), thrown);
            landedOn = static_cast<int>(i);
        }
        ASSERT_NE(landedOn, -1);
        EXPECT_TRUE(c.allowed.count(landedOn)) << c.what << ": landed on " << landedOn;
        seen.insert(landedOn);

        // Lets the flight end before the position is checked. The trap need not rest on the
        // centre: it may lie 0.5 to 2 further along the track and up to 1 to either side, with a
        // small allowance for rounding.
        Run(1.04f);
        const Vector3 p = thrown->transform()->position(), centre = TileCentre(landedOn);
        EXPECT_GE(p.z - centre.z, 0.5f - 1e-3f);
        EXPECT_LE(p.z - centre.z, 2.0f + 1e-3f);
        EXPECT_LE(std::abs(p.x - centre.x), 1.0f + 1e-3f);
        // Removed at once, so that the search by name in the next round can only find the new
        // trap.
        engine::DestroyImmediate(thrown);
        engine::DestroyImmediate(holder);
    }
    EXPECT_EQ(seen, c.allowed) << c.what << ": every allowed tile is reachable";
}

// From tile 2 the reach is 3 to 5, and a teleport on 4 leaves 3 and 5. Over no tile the count
// starts just before the track, so the reach is 0 to 2 and the teleport on 1 leaves 0 and 2.
INSTANTIATE_TEST_SUITE_P(
    Placements, TrapPlacementTest,
    ::testing::Values(TrapCase{"in the middle of a plain track", 10, {}, 2, {3, 4, 5}},
                      TrapCase{"a teleport ahead is skipped", 10, {4}, 2, {3, 5}},
                      TrapCase{"at the last tile, a teleport: the one before", 10, {9}, 9, {8}},
                      TrapCase{"two before the end over teleports: the next tile, even a teleport", 10, {8, 9}, 7,
                               {8, 9}},
                      TrapCase{"over no tile: from the start of the track", 10, {1}, -1, {0, 2}}));

}  // namespace
}  // namespace rules_test
