// The shared track asset: emptied when enabled, and the in-front query.
#include "BoardFixture.h"
#include "engine/core/Scene.h"

namespace {

using LevelDataTest = BoardFixture;

// Checks the shared track list: enabling the asset empties it, and the position query returns the
// index of the first listed tile in front of an object. The query follows list order and the
// object's own facing, and it passes over destroyed tiles.
TEST_F(LevelDataTest, EnablingTheAssetEmptiesTheTrack) {
    levelData.allSortedTiles.push_back(scene.CreateGameObject("t"));
    levelData.OnEnable();
    EXPECT_TRUE(levelData.allSortedTiles.empty());
}

// An expected 0 has two meanings, as the query returns it both for the first tile and when no tile
// is in front.
struct InFrontCase {
    const char* name;
    std::vector<engine::Vector3> tiles;
    engine::Vector3 objectPosition;
    float objectYaw;
    int expected;
};

// BoardFixture already derives from Test, so only the parameter interface is added; TestWithParam
// would bring in a second Test base.
class InFrontQuery : public BoardFixture, public ::testing::WithParamInterface<InFrontCase> {};

TEST_P(InFrontQuery, ReturnsTheFirstTileStrictlyInFrontOrZero) {
    const InFrontCase& c = GetParam();
    for (engine::Vector3 p : c.tiles) {
        engine::GameObject* tile = scene.CreateGameObject("tile");
        tile->transform()->SetPosition(p);
        levelData.allSortedTiles.push_back(tile);
    }
    engine::GameObject* racer = scene.CreateGameObject("racer");
    racer->transform()->SetPosition(c.objectPosition);
    // A yaw of 90 turns forward from +z to +x, so the tile at x = 3 is in front and the one at z =
    // 5 is level with the object and does not count.
    racer->transform()->SetEulerAngles({0, c.objectYaw, 0});
    EXPECT_EQ(levelData.GetTileIndexAtPosition(*racer->transform()), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Tracks, InFrontQuery,
    ::testing::Values(
        InFrontCase{"EmptyTrack", {}, {0, 0, 0}, 0, 0},
        InFrontCase{"NoTileInFront", {{0, 0, -4}, {0, 0, -2}}, {0, 0, 0}, 0, 0},
        InFrontCase{"LevelTileIsNotInFront", {{0, 0, 0}, {3, 0, 0}, {0, 0, 2}}, {0, 0, 0}, 0, 2},
        InFrontCase{"FirstOfSeveralInFront", {{0, 0, -2}, {0, 0, 2}, {0, 0, 4}}, {0, 0, 1}, 0, 1},
        InFrontCase{"TurnedObjectLooksAlongPlusX", {{0, 0, 5}, {-3, 0, 0}, {3, 0, 0}}, {0, 0, 0}, 90, 2},
        InFrontCase{"TurnedBackwards", {{0, 0, 5}, {0, 0, -5}}, {0, 0, 0}, 180, 1}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

TEST_F(LevelDataTest, DestroyedTilesAreSkippedByTheQuery) {
    engine::GameObject* gone = scene.CreateGameObject("gone");
    gone->transform()->SetPosition({0, 0, 2});
    engine::GameObject* kept = scene.CreateGameObject("kept");
    kept->transform()->SetPosition({0, 0, 3});
    levelData.allSortedTiles.push_back(gone);
    levelData.allSortedTiles.push_back(kept);
    // The destroyed tile's entry stays in the list, so the surviving tile is still found at index
    // 1.
    engine::DestroyImmediate(gone);
    engine::GameObject* racer = scene.CreateGameObject("racer");
    EXPECT_EQ(levelData.GetTileIndexAtPosition(*racer->transform()), 1);
}

}  // namespace
