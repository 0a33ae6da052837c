// Tiles of one piece: child order, inactive children included, a tile at the piece's origin first.
#include "BoardFixture.h"

namespace {

using TilePlacerTest = BoardFixture;

TEST_F(TilePlacerTest, TilesKeepChildOrderEvenWhenFartherTilesComeFirst) {
    TilePlacer* piece = AddPiece(0, {5, 0, 5});
    AddTile(piece, {}, {0, 0, 6});
    AddTile(piece, {}, {0, 0, 2});
    AddTile(piece, {}, {0, 0, 4});
    const auto& tiles = piece->GetSortedTiles();
    ASSERT_EQ(tiles.size(), 3u);
    EXPECT_EQ(Live(tiles[0]).name, "Tile0");
    EXPECT_EQ(Live(tiles[1]).name, "Tile1");
    EXPECT_EQ(Live(tiles[2]).name, "Tile2");
}

TEST_F(TilePlacerTest, ATileExactlyAtThePiecePositionComesFirstOthersKeepTheirOrder) {
    TilePlacer* piece = AddPiece(0, {1, 0, 3});
    AddTile(piece, {}, {0, 0, 2});
    AddTile(piece, {}, {0, 0, 4});
    AddTile(piece, {}, {0, 0, 0});  // at the piece's own world position
    AddTile(piece, {}, {0, 0, 6});
    std::vector<std::string> names;
    for (const auto& tile : piece->GetSortedTiles()) names.push_back(Live(tile).name);
    EXPECT_EQ(names, (std::vector<std::string>{"Tile2", "Tile0", "Tile1", "Tile3"}));
}

TEST_F(TilePlacerTest, InactiveTilesAreIncluded) {
    TilePlacer* piece = AddPiece(0);
    AddTile(piece, {}, {0, 0, 2})->SetActive(false);
    AddTile(piece, {}, {0, 0, 4});
    EXPECT_EQ(piece->GetSortedTiles().size(), 2u);
}

TEST_F(TilePlacerTest, OnlyDirectChildrenOfTheTilesParentAreTiles) {
    TilePlacer* piece = AddPiece(0);
    AddTile(piece, {}, {0, 0, 2});
    // Each fixture tile has a label child; it must not be taken as a tile.
    EXPECT_EQ(piece->GetSortedTiles().size(), 1u);
}

TEST_F(TilePlacerTest, RepeatedCallsRebuildTheListAndAMissingParentGivesNone) {
    TilePlacer* piece = AddPiece(0);
    AddTile(piece, {}, {0, 0, 2});
    piece->GetSortedTiles();
    EXPECT_EQ(piece->GetSortedTiles().size(), 1u);
    piece->tilesParent = nullptr;
    EXPECT_TRUE(piece->GetSortedTiles().empty());
}

}  // namespace
