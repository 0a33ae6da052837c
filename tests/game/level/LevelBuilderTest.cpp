// The level template: the hierarchy a level file builds, its tags and layer, and the track order it gives.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "LevelFixtures.h"
#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/render/MeshRenderer.h"
#include "game/LevelCatalog.h"
#include "game/level/FinishLook.h"
#include "game/level/LevelBuilder.h"
#include "game/level/LevelLayers.h"
#include "game/level/LevelList.h"
#include "subsystems/race/board/GroundHandler.h"
#include "subsystems/race/board/LevelData.h"
#include "subsystems/race/board/TileController.h"
#include "subsystems/race/board/TileManager.h"
#include "subsystems/race/board/TilePlacer.h"
#include "subsystems/race/board/TilesHandler.h"
#include "subsystems/race/rules/TargetManager.h"
#include "support/Live.h"

namespace {

using nlohmann::json;

using test_support::Live;

// Compares each axis on its own within 1e-4, so rounding gathered through nested transforms passes
// and a failure names the axis that is off.
void ExpectNear(engine::Vector3 got, engine::Vector3 want) {
    EXPECT_NEAR(got.x, want.x, 1e-4f);
    EXPECT_NEAR(got.y, want.y, 1e-4f);
    EXPECT_NEAR(got.z, want.z, 1e-4f);
}

// Build parses, makes the prefab and instantiates it, but does not fill levelData.allSortedTiles.
// A test that reads the sorted tiles has to call LevelLoaded on the instance first; tests that
// look only at tags, components or positions can skip it.
class LevelBuilderTest : public ::testing::Test {
protected:
    // Must stay above scene: members are initialised in declaration order, and scene binds to this
    // engine's active scene.
    engine::Engine engine;
    engine::Scene& scene = engine.activeScene();
    LevelData levelData{"LevelData"};

    // The patch is a JSON Patch against the base fixture; an empty string leaves the fixture as it
    // is. The patched document is dumped back to text so that it passes through ParseLevelFile
    // with the same checks as a level read from disk.
    engine::GameObject* Build(const std::string& patch = "") {
        json doc = json::parse(kBaseLevel);
        if (!patch.empty()) doc = doc.patch(json::parse(patch));
        LevelLoadResult result = ParseLevelFile(doc.dump(), "fixture.json");
        if (!result.ok()) {
            ADD_FAILURE() << ::testing::PrintToString(result.errors);
            // ADD_FAILURE records the failure but does not leave the function, and an ASSERT
            // cannot be used where a value is returned. Going on would dereference a level that is
            // not there, so a bad patch ends the whole run.
            std::abort();
        }
        // Kept in the fixture rather than in a local, so that a test can instantiate the same
        // prefab again after Build returns.
        prefab = MakeLevelPrefab(*result.level, &levelData);
        return scene.Instantiate(prefab);
    }
    // Loading as the game does: the level-loaded moment reaches the handler.
    void LevelLoaded(engine::GameObject& level) {
        // The handler is looked up by name below the level's root, so the root passed in must be
        // an instance of the level prefab.
        Live(Live(Live(level.transform()->Find(LevelNames::kTilesHandler)).gameObject()).GetComponent<TilesHandler>())
            .OnLevelLoad();
    }
    // Searches the whole scene, not one level: with two instances alive the matches of both are
    // returned. Tests that build levels in a loop therefore destroy each one before the next.
    std::vector<engine::GameObject*> Tagged(const char* tag) {
        std::vector<engine::GameObject*> found;
        scene.FindGameObjectsWithTag(tag, found);
        return found;
    }
    engine::Prefab prefab;
};

// A normal tile takes its place along the track as its number, while a teleport keeps the signed
// step from the file.
TEST_F(LevelBuilderTest, TilesAreNumberedAndLabelledAfterTheLevelLoads) {
    engine::GameObject* level = Build();
    LevelLoaded(*level);
    std::vector<int> numbers;
    std::vector<std::string> labels;
    for (const auto& tile : levelData.allSortedTiles) {
        numbers.push_back(Live(Live(tile).GetComponent<TileManager>()).myData.tileNumber);
        labels.push_back(Live(Live(Live(tile).GetComponent<TileController>()).TextNumber).text);
    }
    // The fixture's tiles are Normal, PositiveTeleport 2 and NegativeTeleport -2. The first
    // becomes 1 because it is the first tile; the forward teleport's label gains a plus sign that
    // its stored number does not have.
    EXPECT_EQ(numbers, (std::vector<int>{1, 2, -2}));
    EXPECT_EQ(labels, (std::vector<std::string>{"1", "+2", "-2"}));
}

// Adding at /pieces/0 inserts in front and shifts the other pieces back, so file order and track
// order disagree. Index 7 against the fixture piece's 1 has to put the new tiles last.
TEST_F(LevelBuilderTest, PiecesFollowGroundIndexNotFileOrder) {
    // A second tile piece listed first in the file but placed after the first one along the track.
    engine::GameObject* level = Build(R"([
        {"op": "add", "path": "/pieces/0", "value":
            {"template": "TileTrack", "parent": "Track", "position": [0, 0, 20], "groundIndex": 7,
             "trackLength": 4, "tiles": [{"type": "Normal"}, {"type": "Normal"}]}}])");
    LevelLoaded(*level);
    ASSERT_EQ(levelData.allSortedTiles.size(), 5u);
    // The fixture's three tiles have their centres at z 1, 3 and 5, so the third stays below 6.
    // The added piece starts at z 20 and shares 4 units between two tiles, giving centres at 21
    // and 23.
    EXPECT_LT(Live(levelData.allSortedTiles[2]).transform()->position().z, 6.0f);
    EXPECT_GT(Live(levelData.allSortedTiles[3]).transform()->position().z, 20.0f);
    // Numbering runs on across pieces: the second tile of the second piece is 3 + 2 = 5, not 2.
    EXPECT_EQ(Live(Live(levelData.allSortedTiles[4]).GetComponent<TileManager>()).myData.tileNumber, 5);
}

// One tag, how many objects of the unpatched fixture carry it, and the layer they must all be on.
struct TagCase {
    const char* tag;
    size_t count;
    int layer;
};

// The parameter comes in through WithParamInterface because LevelBuilderTest already derives from
// Test; TestWithParam would bring in a second Test base.
class LevelTags : public LevelBuilderTest, public ::testing::WithParamInterface<TagCase> {};

TEST_P(LevelTags, EachTaggedKindIsPresentOnItsLayer) {
    Build();
    const auto found = Tagged(GetParam().tag);
    // The count is checked before the layers, since a tag that nothing carries would pass the loop
    // below without a single comparison.
    EXPECT_EQ(found.size(), GetParam().count);
    for (engine::GameObject* go : found)
        EXPECT_EQ(go->layer(), GetParam().layer) << go->name;
}

// The tag doubles as the test's name, so a new tag here must be unique in the list and made of
// letters and digits.
INSTANTIATE_TEST_SUITE_P(Fixture, LevelTags,
                         ::testing::Values(TagCase{"Tile", 3, kTrackLayer},
                                           TagCase{"Ground", 3, kTrackLayer},  // two plain pieces and one track mesh
                                           TagCase{"Turn", 1, kTrackLayer}, TagCase{"Target", 1, kGoalLayer},
                                           TagCase{"EndTrack", 1, kGoalLayer}, TagCase{"ChairPoint", 1, 0},
                                           TagCase{"PlayerFollow", 1, 0}, TagCase{"WinCameraFollow", 1, 0}),
                         [](const auto& testCase) { return std::string(testCase.param.tag); });

// The piece is moved as well as turned, so an offset that ignored either would show. The expected
// centres are x 2, 4 and 6, with z staying at 2.
TEST_F(LevelBuilderTest, TilesShareTheirPiecesLengthAlongTheTurnedPiece) {
    engine::GameObject* level = Build(R"([
        {"op": "replace", "path": "/pieces/1/rotation", "value": [0, 90, 0]},
        {"op": "replace", "path": "/pieces/1/position", "value": [1, 0, 2]}])");
    LevelLoaded(*level);
    // Has to stop the test on a mismatch, because the loop below indexes three entries.
    ASSERT_EQ(levelData.allSortedTiles.size(), 3u);
    // Six units shared by three tiles: centres 1, 3 and 5 units along the piece's forward, which is +x.
    for (int i = 0; i < 3; ++i)
        ExpectNear(Live(levelData.allSortedTiles[static_cast<size_t>(i)]).transform()->position(),
                   {1.0f + 1.0f + 2.0f * static_cast<float>(i), 0, 2});
}

TEST_F(LevelBuilderTest, TilePlacersCarryTheirPieceData) {
    Build();
    std::vector<TilePlacer*> placers;
    scene.FindObjectsOfType(placers);
    // The fixture has four pieces but a single TileTrack; the ground and turn pieces must not
    // carry a placer.
    ASSERT_EQ(placers.size(), 1u);
    EXPECT_EQ(placers[0]->groundIndex, 1);
    EXPECT_EQ(placers[0]->NumberOfTiles, 3);
    EXPECT_FLOAT_EQ(placers[0]->length, 6);
    // The tiles exist as children as soon as the prefab is instantiated, before any level-loaded
    // call.
    EXPECT_EQ(Live(placers[0]->tilesParent).childCount(), 3);
    EXPECT_EQ(Live(Live(placers[0]->trackMesh).gameObject()).tag(), "Ground");
}

// The turn piece is rotated because without it the piece's axes and the world's agree, and an end
// point left in the wrong space would go unnoticed.
TEST_F(LevelBuilderTest, TurnPiecesTurnTheirWayAndEndWhereTheFileSays) {
    Build(R"([{"op": "add", "path": "/pieces/2/rotation", "value": [0, 90, 0]}])");
    const auto turns = Tagged("Turn");
    ASSERT_EQ(turns.size(), 1u);
    auto& handler = Live(turns[0]->GetComponent<GroundHandler>());
    // The direction comes from the file's turn record and is not changed by the piece's own
    // rotation.
    EXPECT_EQ(handler.turn, TurnDirection::Right);
    // The end point lies in the piece's space: 1.5 along its forward (+x once turned) from (0, 0, 6).
    ExpectNear(Live(handler.End).position(), {1.5f, 0.4f, 6});
}

// Target positions in the file are offsets from their holder. The holder stands at z 3, so the
// second entry, (0, 2.5, 0), ends up at (0, 2.5, 3).
TEST_F(LevelBuilderTest, TargetsStandOnTheirHolderWithTheTrapPointFirst) {
    Build(R"([{"op": "replace", "path": "/targetHolders/0/targets", "value": [[0, 1.5, 0], [0, 2.5, 0]]}])");
    const auto targets = Tagged("Target");
    ASSERT_EQ(targets.size(), 2u);
    for (engine::GameObject* target : targets) {
        EXPECT_EQ(Live(target->transform()->parent()).gameObject()->name, "TargetHolder 0");
        // Stops the test when a target has no children, so that GetChild(0) below has something to
        // return.
        ASSERT_GE(target->transform()->childCount(), 1);
        EXPECT_EQ(Live(target->transform()->GetChild(0)->gameObject()).name, LevelNames::kTrapPoint);
    }
    ExpectNear(targets[1]->transform()->position(), {0, 2.5f, 3});
    // The holder finds the tile under it on the track layer, past its own targets.
    auto& holder = Live(Live(targets[0]->transform()->parent()).gameObject()->GetComponent<TargetManager>());
    EXPECT_EQ(holder.layer.value, kTrackLayerMask.value);
    EXPECT_EQ(Live(holder.GetStandingObject()).tag(), "Tile");
}

TEST_F(LevelBuilderTest, TheSeatLiesOneUnitAlongTheChairsForward) {
    Build();
    const auto points = Tagged("ChairPoint");
    ASSERT_EQ(points.size(), 1u);
    engine::Transform& chair = Live(points[0]->transform()->parent());
    // Adding the chair's unit forward tests its facing along with its position: a chair in the
    // right place but turned the wrong way would miss this point.
    ExpectNear(chair.position() + chair.forward(), {2, 0, 11});
    ExpectNear(points[0]->transform()->position(), {2, 0, 12});
}

TEST_F(LevelBuilderTest, StartSpotsAndCameraTargetsStandWhereTheFileSays) {
    engine::GameObject* level = Build();
    engine::Transform& racers = Live(level->transform()->Find(LevelNames::kRacers));
    // One player spot and one opponent spot. Opponent spots are named with their index, counted
    // from 0.
    ASSERT_EQ(racers.childCount(), 2);
    ExpectNear(Live(racers.Find(LevelNames::kPlayerStart)).position(), {0, 0.5f, -3});
    ExpectNear(Live(racers.Find("OpponentStart 0")).position(), {1, 0.5f, -3});
    // at(0) throws when nothing carries the tag, which fails the test instead of reading past an
    // empty vector.
    ExpectNear(Live(Tagged("WinCameraFollow").at(0)).transform()->position(), {0, 2, 11});
}

// Different root pointers alone would not show that the children are new too; three tiles for each
// instance, 6 together, does.
TEST_F(LevelBuilderTest, EveryInstanceIsAFreshHierarchy) {
    engine::GameObject* first = Build();
    engine::GameObject* second = scene.Instantiate(prefab);
    EXPECT_NE(first, second);
    EXPECT_EQ(Tagged("Tile").size(), 6u);
}

// The racers' rays on the track layer: straight down from above a spot, as the landing rule casts them.
engine::GameObject* StandingObjectAt(engine::Vector3 spot, float height = 1.0f, float length = 5.0f) {
    engine::RaycastHit hit;
    // The length is measured from the raised start. With the defaults the ray runs from 1 unit
    // above the spot to 4 below it; with a height of 3 it ends 2 below.
    if (!engine::Physics::Raycast(spot + engine::Vector3(0, height, 0), engine::Vec3::down, hit, length, kTrackLayerMask))
        return nullptr;
    return hit.gameObject();
}

TEST_F(LevelBuilderTest, DownwardRaysOnTheTrackLayerFindTilesGroundAndTurnsButNotTargets) {
    engine::GameObject* level = Build();
    LevelLoaded(*level);
    for (const auto& tile : levelData.allSortedTiles)
        EXPECT_EQ(StandingObjectAt(Live(tile).transform()->position()), tile.Get());
    EXPECT_EQ(Live(StandingObjectAt({0, 0, -2})).tag(), "Ground");
    EXPECT_EQ(Live(StandingObjectAt({0, 0, 7.5f})).tag(), "Turn");
    // The target floats 1.5 over the middle tile: a ray from above it still ends on the tile.
    EXPECT_EQ(Live(StandingObjectAt({0, 0, 3}, 3.0f)).tag(), "Tile");
    // The track piece is 3 wide, so it ends 1.5 units from its middle line; x 5 is well off its
    // side and the ray must find nothing.
    EXPECT_EQ(StandingObjectAt({5, 0, 3}), nullptr);
}

TEST_F(LevelBuilderTest, TheFinishIsATriggerOffTheTrackLayerAndTargetsAreSolid) {
    Build();
    engine::GameObject& finish = Live(Tagged("EndTrack").at(0));
    auto& volume = Live(finish.GetComponent<engine::BoxCollider>());
    EXPECT_TRUE(volume.isTrigger());
    EXPECT_EQ(volume.size(), engine::Vector3(3, 2, 1));
    EXPECT_NE(finish.layer(), kTrackLayer);
    engine::GameObject& target = Live(Tagged("Target").at(0));
    EXPECT_FALSE(Live(target.GetComponent<engine::BoxCollider>()).isTrigger());
    engine::RaycastHit hit;
    // Cast without a layer mask, unlike the racers' rays. Coming down from y 5 it meets the target
    // at 1.5 before the tile beneath, which shows that the target blocks rays.
    ASSERT_TRUE(engine::Physics::Raycast({0, 5, 3}, engine::Vec3::down, hit, 10));
    EXPECT_EQ(hit.gameObject(), &target);
}

// Every shipped level, built: a racer sent to any tile lands 0.5 to 2 units ahead of it and up to 1 unit to
// either side, and must find track under that spot, or it would stand there for ever.
TEST_F(LevelBuilderTest, EveryTeleportLandingSpotOfTheShippedLevelsHasTrackUnderIt) {
    const LevelListResult list = LoadLevelList(AssetsFolder() / "levels");
    ASSERT_TRUE(list.ok());
    for (const std::string& name : list.list->levels) {
        LevelLoadResult file = LoadLevelFile(AssetsFolder() / "levels" / name);
        ASSERT_TRUE(file.ok()) << name;
        prefab = MakeLevelPrefab(*file.level, &levelData);
        engine::GameObject* level = scene.Instantiate(prefab);
        // The same levelData serves each level in turn, so this call has to come before its tiles
        // are read below.
        LevelLoaded(*level);
        for (size_t i = 0; i < levelData.allSortedTiles.size(); ++i) {
            // The offsets follow the tile's own forward and right, so the four corner spots lie
            // correctly on stretches that run in another direction.
            engine::Transform& d = *Live(levelData.allSortedTiles[i]).transform();
            for (float ahead : {0.5f, 2.0f})
                for (float side : {-1.0f, 1.0f})
                    EXPECT_NE(StandingObjectAt(d.position() + d.forward() * ahead + d.right() * side), nullptr)
                        << name << ": tile " << i << " at " << ahead << " ahead, " << side << " aside";
        }
        // Each target holder stands over a tile, so that a trap can be thrown ahead of it.
        for (engine::GameObject* target : Tagged("Target")) {
            auto& holder = Live(Live(target->transform()->parent()).gameObject()->GetComponent<TargetManager>());
            EXPECT_EQ(Live(holder.GetStandingObject()).tag(), "Tile") << name;
        }
        // The level must be gone before the next pass: its targets would still be found by tag,
        // and its track could catch a ray that ought to miss.
        engine::DestroyImmediate(level);
    }
}

// Every shipped level, built: its finish shows as a gate over the track's end, the winner's spot and chair beyond.
TEST_F(LevelBuilderTest, EveryShippedLevelHasAFinishGateOverTheEndOfItsTrack) {
    const LevelListResult list = LoadLevelList(AssetsFolder() / "levels");
    ASSERT_TRUE(list.ok());
    for (const std::string& name : list.list->levels) {
        // Adds the level's file name to each failure in this pass, as most checks below do not
        // print it.
        SCOPED_TRACE(name);
        LevelLoadResult file = LoadLevelFile(AssetsFolder() / "levels" / name);
        ASSERT_TRUE(file.ok());
        prefab = MakeLevelPrefab(*file.level, &levelData);
        // No level-loaded call follows, since the checks below use the hierarchy and the colliders
        // but not the sorted tiles.
        engine::GameObject* level = scene.Instantiate(prefab);
        engine::GameObject& finish = Live(Tagged("EndTrack").at(0));
        const engine::Vector3 size = Live(finish.GetComponent<engine::BoxCollider>()).size();
        engine::Transform& gate = Live(finish.transform()->Find(FinishNames::kGate));
        std::vector<engine::Collider*> colliders;
        gate.gameObject()->GetComponentsInChildren(colliders, true);
        EXPECT_TRUE(colliders.empty()) << "the gate is only seen: the finish volume alone decides";

        // The chequered line lies on the track, across the volume's middle.
        engine::Transform& line = Live(gate.Find(FinishNames::kLine));
        EXPECT_NE(line.gameObject()->GetComponent<engine::MeshRenderer>(), nullptr);
        engine::RaycastHit hit;
        // The ray starts 1 unit above the line and reaches 1 below it. The 0.03 tolerance then
        // catches a line that floats over the surface as well as one sunk into it.
        ASSERT_TRUE(engine::Physics::Raycast(line.position() + engine::Vec3::up, engine::Vec3::down, hit, 2, kTrackLayerMask));
        EXPECT_NEAR(hit.point.y, line.position().y, 0.03f);
        // The posts stand just outside the volume's sides and the banner spans them above its top.
        for (const char* post : {FinishNames::kPostLeft, FinishNames::kPostRight}) {
            // Measured in the finish's own space, so that x runs across the gate whichever way the
            // finish faces. For a volume 3 wide, a post must stand between 1.5 and 2 units from
            // the middle.
            const engine::Vector3 local = finish.transform()->InverseTransformPoint(Live(gate.Find(post)).position());
            EXPECT_GT(std::abs(local.x), size.x * 0.5f) << post;
            EXPECT_LT(std::abs(local.x), size.x * 0.5f + 0.5f) << post;
        }
        engine::Transform& banner = Live(gate.Find(FinishNames::kBanner));
        // Compares the banner's lower edge with the volume's top edge, each taken as the centre
        // height and half the height.
        EXPECT_GT(banner.position().y - banner.lossyScale().y * 0.5f, finish.transform()->position().y + size.y * 0.5f)
            << "racers pass under the banner";
        EXPECT_GT(banner.lossyScale().x, size.x);

        // The chair is reached through its tagged point, as in the seat test; the crown and the
        // spot are looked up as children of the chair.
        engine::Transform& chair = Live(Live(Tagged("ChairPoint").at(0)).transform()->parent());
        EXPECT_NE(chair.Find(FinishNames::kCrown), nullptr);
        EXPECT_NE(chair.Find(FinishNames::kSpot), nullptr);
        engine::DestroyImmediate(level);
    }
}

// Needs no engine or scene: the conversion from a parsed piece to its record is plain data.
TEST(LevelBuilderRecords, APieceBecomesItsBuildingRecordWithTheTemplateNameAsItsPath) {
    LevelLoadResult result = ParseLevelFile(kBaseLevel, "fixture.json");
    ASSERT_TRUE(result.ok());
    const LevelBuilderData data = ToBuilderData(result.level->pieces[1]);
    EXPECT_EQ(data.objectPath, "TileTrack");
    EXPECT_EQ(data.parentName, "Track");
    EXPECT_EQ(data.tileData.size(), 3u);
    EXPECT_EQ(data.trackScale, engine::Vector3(3, 0.5f, 6));
    EXPECT_FLOAT_EQ(data.trackLength, 6);
    // For unit quaternions a dot product of 1 means the same rotation. The piece is not rotated,
    // so the record must hold the identity, written with w first.
    EXPECT_NEAR(glm::dot(data.rotation, engine::Quaternion(1, 0, 0, 0)), 1.0f, 1e-6f);
}

}  // namespace
