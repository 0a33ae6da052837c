// Track order and numbering: pieces by groundIndex, tiles by child order, teleports keeping their numbers.
#include "BoardFixture.h"

#include "engine/core/Scene.h"
#include "engine/log/LogCapture.h"

namespace {

using TilesHandlerTest = BoardFixture;

// One-letter names let a row of tiles in the tables below read like the track itself.
constexpr TileType N = TileType::Normal;
constexpr TileType P = TileType::PositiveTeleport;
constexpr TileType M = TileType::NegativeTeleport;

// A track of one piece with the numbers and printed labels expected after loading. The number
// given to a normal tile is only a starting value that the load replaces.
struct NumberingCase {
    const char* name;
    int startIndex;
    std::vector<TileData> tiles;
    std::vector<int> numbers;
    std::vector<std::string> labels;
};

class TrackNumbering : public BoardFixture, public ::testing::WithParamInterface<NumberingCase> {};

// A normal tile gets its position plus the start index. Teleports keep their number but still use
// up a position: in MixedFromOne the teleport at position 2 keeps 5, and the normal tile after it
// gets 3 + 1 = 4.
TEST_P(TrackNumbering, NormalTilesTakeTheirPositionPlusStartIndexAndTeleportsKeepTheirNumbers) {
    const NumberingCase& c = GetParam();
    TilePlacer* piece = AddPiece(0);
    std::vector<engine::GameObject*> tiles = AddTiles(piece, c.tiles);
    AddHandler(c.startIndex)->OnLevelLoad();

    std::vector<int> numbers;
    std::vector<std::string> labels;
    // Walks the tiles in the order they were created, not in the handler's list, so a wrong order
    // shows up as wrong numbers.
    for (engine::GameObject* tile : tiles) {
        numbers.push_back(TileNumberOf(tile));
        labels.push_back(Live(tile->GetComponentInChildren<TileController>()).shownText());
    }
    EXPECT_EQ(numbers, c.numbers);
    EXPECT_EQ(labels, c.labels);
}

// The nines in AllNormalFromZero show that old numbers are overwritten. In the last row the kind
// alone decides the sign that is added, so a positive teleport with -1 prints "+-1" and a negative
// one with 2 prints "2".
INSTANTIATE_TEST_SUITE_P(
    Tracks, TrackNumbering,
    ::testing::Values(
        NumberingCase{"MixedFromOne", 1, {{N, 0}, {N, 0}, {P, 5}, {N, 0}, {M, -2}, {N, 0}},
                      {1, 2, 5, 4, -2, 6}, {"1", "2", "+5", "4", "-2", "6"}},
        NumberingCase{"AllNormalFromZero", 0, {{N, 9}, {N, 9}, {N, 9}}, {0, 1, 2}, {"0", "1", "2"}},
        NumberingCase{"NegativeStart", -3, {{N, 0}, {N, 0}}, {-3, -2}, {"-3", "-2"}},
        NumberingCase{"TeleportFirst", 1, {{P, 3}, {N, 0}}, {3, 2}, {"+3", "2"}},
        NumberingCase{"SignsAsTheLevelGivesThem", 0, {{P, -1}, {M, 2}}, {-1, 2}, {"+-1", "2"}}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

// Text holds the bare number. The plus belongs to the printed form only, so the positive teleport
// is "5" here and "+5" in the numbering test.
TEST_F(TilesHandlerTest, LabelsReceiveTheTypeAndTheNumberAsText) {
    TilePlacer* piece = AddPiece(0);
    auto tiles = AddTiles(piece, {{N, 0}, {P, 5}, {M, -2}});
    AddHandler(1)->OnLevelLoad();
    std::vector<std::pair<TileType, std::string>> got;
    for (auto* tile : tiles) {
        auto& label = Live(tile->GetComponentInChildren<TileController>());
        got.emplace_back(label.Type, label.Text);
    }
    EXPECT_EQ(got, (std::vector<std::pair<TileType, std::string>>{{N, "1"}, {P, "5"}, {M, "-2"}}));
}

// The later piece is created first, so scene order would give the wrong track. Indexes may have
// gaps, as 0 and 2 do here, and numbering runs on across pieces: 1 on the first, then 2 and 3.
TEST_F(TilesHandlerTest, PiecesAreTakenInGroundIndexOrderWhateverTheirSceneOrder) {
    TilePlacer* late = AddPiece(2, {0, 0, 20});
    TilePlacer* early = AddPiece(0, {0, 0, 0});
    AddTiles(late, {{N, 0}, {N, 0}});
    AddTiles(early, {{N, 0}});
    TilesHandler* handler = AddHandler(1);
    handler->OnLevelLoad();
    EXPECT_EQ(Names(handler->sorted), (std::vector<std::string>{"Piece0/Tile0", "Piece2/Tile0", "Piece2/Tile1"}));
    EXPECT_EQ(TileNumberOf(handler->sorted[0]), 1);
    EXPECT_EQ(TileNumberOf(handler->sorted[2]), 3);
}

// Neither piece may use up a number, so the first real tile still gets 1. A whole inactive piece
// is left out, whereas an inactive tile inside an active piece still counts as a tile.
TEST_F(TilesHandlerTest, EmptyAndInactivePiecesAddNothing) {
    AddPiece(0);  // a tiles parent without children
    TilePlacer* inactive = AddPiece(1);
    AddTiles(inactive, {{N, 0}, {N, 0}});
    inactive->gameObject()->SetActive(false);
    TilePlacer* real = AddPiece(2);
    AddTiles(real, {{N, 0}});
    TilesHandler* handler = AddHandler(1);
    handler->OnLevelLoad();
    EXPECT_EQ(Names(handler->sorted), (std::vector<std::string>{"Piece2/Tile0"}));
    EXPECT_EQ(TileNumberOf(handler->sorted[0]), 1);
}

TEST_F(TilesHandlerTest, LevelLoadSharesTheOrderWithTheTrackAsset) {
    AddTiles(AddPiece(0), {{N, 0}, {N, 0}});
    TilesHandler* handler = AddHandler(0);
    handler->OnLevelLoad();
    // Equal contents are not enough: the asset has to share the handler's list.
    EXPECT_TRUE(levelData.allSortedTiles.SharesWith(handler->sorted));
    ASSERT_EQ(levelData.allSortedTiles.size(), 2u);
    EXPECT_EQ(levelData.allSortedTiles[1], handler->sorted[1]);
}

// The second handler is only created and never loaded, so the emptying has to happen on creation.
// Otherwise tiles of the old level would stay reachable until the next load.
TEST_F(TilesHandlerTest, ANewHandlerEmptiesTheTrackOfThePreviousLevel) {
    AddTiles(AddPiece(0), {{N, 0}, {N, 0}});
    AddHandler(0)->OnLevelLoad();
    ASSERT_EQ(levelData.allSortedTiles.size(), 2u);
    AddHandler(0);
    EXPECT_TRUE(levelData.allSortedTiles.empty());
}

// Two loads over the same two tiles must leave two entries; appending would give four.
TEST_F(TilesHandlerTest, SortingAgainRebuildsTheOrderRatherThanAppending) {
    AddTiles(AddPiece(0), {{N, 0}, {N, 0}});
    TilesHandler* handler = AddHandler(0);
    handler->OnLevelLoad();
    handler->OnLevelLoad();
    EXPECT_EQ(handler->sorted.size(), 2u);
    EXPECT_EQ(levelData.allSortedTiles.size(), 2u);
}

// The decoration has neither record nor label, yet it takes position 1. The tile after it is at
// position 2 and so gets 2 + 1 = 3.
TEST_F(TilesHandlerTest, ATileWithoutRecordOrLabelKeepsItsPlaceAndIsLeftAlone) {
    TilePlacer* piece = AddPiece(0);
    AddTiles(piece, {{N, 0}});
    scene.CreateGameObject("Decoration", &Live(piece->tilesParent))->transform()->SetLocalPosition({0, 0, 9});
    AddTiles(piece, {{N, 0}});
    TilesHandler* handler = AddHandler(1);
    handler->OnLevelLoad();
    ASSERT_EQ(handler->sorted.size(), 3u);
    EXPECT_EQ(TileNumberOf(handler->sorted[2]), 3);
}

// The capture starts before the handler is created, so the single line also shows that creating a
// handler logs nothing.
TEST_F(TilesHandlerTest, TypeChangedWritesOneInfoLine) {
    engine::LogCapture capture;
    AddHandler(0)->TypeChanged();
    ASSERT_EQ(capture.lines().size(), 1u);
    EXPECT_EQ(capture.lines()[0].level, engine::LogLevel::Info);
    EXPECT_EQ(capture.lines()[0].text, "TypeChanged");
}

TEST_F(TilesHandlerTest, AMissingTrackAssetIsSkipped) {
    AddTiles(AddPiece(0), {{N, 0}});
    // Built by hand so that no track asset is assigned. Sorting must still fill the handler's own
    // list.
    engine::GameObject* go = scene.CreateGameObject("Handler");
    auto* handler = go->AddComponent<TilesHandler>();
    handler->OnLevelLoad();
    EXPECT_EQ(handler->sorted.size(), 1u);
}

}  // namespace
