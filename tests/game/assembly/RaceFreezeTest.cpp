// Where races used to stop for good, on the shipped levels and the real physics world: a racer at rest just off the
// side of a tile or a turning piece gets its turn back, and an opponent whose arcs all miss the track still jumps.
#include <string>
#include <vector>

#include "engine/physics/PhysicsWorld.h"
#include "game/LevelCatalog.h"
#include "game/assembly/RaceFixture.h"
#include "game/level/LevelLayers.h"
#include "subsystems/aiming/AimingAI.h"
#include "subsystems/race/rules/PlayerManager.h"
#include "subsystems/racer/RagdollManager.h"

namespace race_test {
namespace {

constexpr int kSamples = 200;

class RaceFreezeTest : public RaceFixture {
protected:
    void LoadShipped(const std::string& name) {
        LevelLoadResult result = LoadLevelFile(AssetsFolder() / "levels" / name);
        ASSERT_TRUE(result.ok()) << name;
        Load(*result.level);
        Run(0.04f);  // the racers' first frames, then the first touch starts play
        isGamePlayStarted.SetValue(true);
    }
    Vector3 TileCentre(int number) const {
        return Live(levelData.allSortedTiles[static_cast<size_t>(number - 1)].Get()).transform()->position();
    }
    // True when the ray straight down from `at` meets a tile, the ground or a turning piece first.
    bool OnTrack(Vector3 at) const {
        engine::RaycastHit hit;
        if (!engine::PhysicsWorld::Of(scene).Raycast(at, {0, -1, 0}, hit, 5.0f, kTrackLayerMask)) return false;
        const GameObject* o = hit.colliderObject();
        return o->CompareTag("Tile") || o->CompareTag("Ground") || o->CompareTag("Turn");
    }
    // The first point from `a` towards `b`, at standing height, where the ray below misses the track; `found` says
    // whether there is one.
    Vector3 FirstMiss(Vector3 a, Vector3 b, bool& found) const {
        for (int i = 0; i <= kSamples; ++i) {
            Vector3 p = a + (b - a) * (static_cast<float>(i) / kSamples);
            p.y = RagdollManager::kStandHeight;
            if (!OnTrack(p)) {
                found = true;
                return p;
            }
        }
        found = false;
        return a;
    }
    // Stands the player at `at`, lets it settle and runs the landing rule: true when its turn comes back.
    bool TurnComesBackAt(Vector3 at) {
        GameObject* player = Player();
        int turns = 0;
        Channels(player).playerStopped.AddListener([&] { ++turns; });
        Ragdoll(player).SetPosition(at);
        Hips(player).SetLocalPosition({0, 0, 0});
        Live(player->GetComponent<RagdollManager>()).ResetJoints(true);
        Run(0.3f);
        Live(player->GetComponent<PlayerManager>()).PlayerStopped();
        for (int i = 0; i < 150 && turns == 0; ++i) Run(0.02f);
        return turns > 0;
    }
};

struct EdgeCase {
    const char* what;
    const char* level;
    int tile;          // the racer lies just off this tile's side
    bool turnPiece;    // off the level's first turning piece instead
};

class EdgeTest : public RaceFreezeTest, public ::testing::WithParamInterface<EdgeCase> {};

// The pieces of the shipped tracks meet flush, so the ray below a racer misses only off their sides, where a racer
// can come to rest hanging by its hips or arms.
TEST_P(EdgeTest, ARacerAtRestJustOffAPiecesSideGetsItsTurnBack) {
    const EdgeCase& c = GetParam();
    LoadShipped(c.level);
    const Vector3 centre = c.turnPiece ? Live(scene.FindWithTag("Turn")).transform()->position() : TileCentre(c.tile);
    bool found = false;
    const Vector3 edge = FirstMiss(centre, centre + Vector3(-4, 0, 0), found);
    ASSERT_TRUE(found) << c.what;
    EXPECT_TRUE(TurnComesBackAt(edge + Vector3(-0.2f, 0, 0))) << c.what;
}

INSTANTIATE_TEST_SUITE_P(Edges, EdgeTest,
                         ::testing::Values(EdgeCase{"off tile 3", "level-03.json", 3, false},
                                           EdgeCase{"off tile 10 before the strip", "level-05.json", 10, false},
                                           EdgeCase{"off a turning piece", "level-03.json", 0, true}),
                         [](const ::testing::TestParamInfo<EdgeCase>& edge) {
                             std::string name = edge.param.what;
                             for (char& ch : name)
                                 if (ch == ' ') ch = '_';
                             return name;
                         });

TEST_F(RaceFreezeTest, AnOpponentWhoseArcsAllMissTheTrackStillJumps) {
    LoadShipped("level-01.json");
    GameObject* opponent = Opponent();
    // Facing off the side of the start ground: no arc of any power lands on a tile.
    Ragdoll(opponent).SetRotation(engine::EulerToQuaternion({0, 90, 0}));
    int jumps = 0;
    Channels(opponent).endCharge.AddListener([&] { ++jumps; });
    auto& ai = Live(opponent->GetComponent<AimingAI>());
    for (int i = 0; i < 250 && jumps == 0; ++i) Run(0.02f);
    EXPECT_EQ(jumps, 1);
    EXPECT_EQ(ai.fallbackJumps(), 1) << "the sweep found nothing to release on";
}

TEST_F(RaceFreezeTest, AnOpponentFallingOffTheTrackLeavesTheRaceGoingForTheOthers) {
    LoadShipped("level-01.json");
    std::vector<GameObject*> opponents;
    scene.FindGameObjectsWithTag("Enemy", opponents);
    ASSERT_GE(opponents.size(), 2u);
    int fell = 0, othersJumped = 0;
    Channels(opponents[0]).failDown.AddListener([&] { ++fell; });
    Channels(opponents[1]).endCharge.AddListener([&] { ++othersJumped; });
    Ragdoll(opponents[0]).SetPosition({30, -5, 0});  // far off the side, below the fall height
    for (int i = 0; i < 250 && othersJumped == 0; ++i) Run(0.02f);
    EXPECT_EQ(fell, 1);
    EXPECT_TRUE(isGamePlayStarted.Value()) << "play goes on";
    EXPECT_EQ(othersJumped, 1) << "the other opponents keep racing";
    EXPECT_EQ(levelLose.raised, 0);
}

}  // namespace
}  // namespace race_test
