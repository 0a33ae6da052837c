// Tile look: the style of each kind and the printed text.
#include "BoardFixture.h"

namespace {

// One row of the label table: the kind and the raw text go into the tile, and `shown` is what it
// must then display.
struct LabelCase {
    TileType type;
    std::string text;
    std::string shown;
};

// BoardFixture already brings in the test base class, so only the parameter interface is added
// here; TestWithParam would bring in that base a second time.
class TileLabelText : public BoardFixture, public ::testing::WithParamInterface<LabelCase> {};

// The component is added to an active object, so it has styled itself before Type and Text are
// set. The explicit UpdateTileStyle call makes it read the new values.
TEST_P(TileLabelText, PositiveTeleportsGetAPlusOthersPrintTheirNumber) {
    auto* label = scene.CreateGameObject("tile")->AddComponent<TileController>();
    label->Type = GetParam().type;
    label->Text = GetParam().text;
    label->UpdateTileStyle();
    EXPECT_EQ(label->shownText(), GetParam().shown);
}

// Only the positive teleport gets a sign added: "3" becomes "+3". The negative teleport's text
// already carries its minus, so "-2" passes through unchanged, as does the plain "12".
INSTANTIATE_TEST_SUITE_P(Kinds, TileLabelText,
                         ::testing::Values(LabelCase{TileType::PositiveTeleport, "3", "+3"},
                                           LabelCase{TileType::NegativeTeleport, "-2", "-2"},
                                           LabelCase{TileType::Normal, "12", "12"}));

using TileControllerTest = BoardFixture;

// Each kind gets values that differ from the other kinds' values, so a style that took a
// neighbour's field would fail. StyleOf is asked directly, with no restyling call in between, so
// it has to work from the fields as they stand.
TEST_F(TileControllerTest, EachKindTakesItsOwnFiveStyleValues) {
    auto* label = scene.CreateGameObject("tile")->AddComponent<TileController>();
    label->NormalBackground = {1, 0, 0, 1};
    label->NormalBorderOpacity = 0.1f;
    label->PositiveBackground = {0, 1, 0, 1};
    label->PositiveOutlineWidth = 0.3f;
    label->PositiveBorderOpacity = 0.2f;
    label->NegativeBackground = {0, 0, 1, 1};
    label->NegativeOutlineColor = {9, 8, 7, 6};
    label->NegativeBorderOpacity = 0.4f;
    EXPECT_EQ(label->StyleOf(TileType::Normal).background, engine::Vector4(1, 0, 0, 1));
    EXPECT_FLOAT_EQ(label->StyleOf(TileType::Normal).borderOpacity, 0.1f);
    EXPECT_EQ(label->StyleOf(TileType::PositiveTeleport).background, engine::Vector4(0, 1, 0, 1));
    EXPECT_FLOAT_EQ(label->StyleOf(TileType::PositiveTeleport).outlineWidth, 0.3f);
    EXPECT_FLOAT_EQ(label->StyleOf(TileType::PositiveTeleport).borderOpacity, 0.2f);
    EXPECT_EQ(label->StyleOf(TileType::NegativeTeleport).background, engine::Vector4(0, 0, 1, 1));
    // The outer parentheses keep the commas inside the braces from being taken as separators
    // between macro arguments.
    EXPECT_EQ(label->StyleOf(TileType::NegativeTeleport).outlineColor, (TileController::Color32{9, 8, 7, 6}));
}

// The first tile is created active and styles itself while its text is still empty, so it shows
// nothing.
TEST_F(TileControllerTest, StylesItselfWhenCreated) {
    auto* label = scene.CreateGameObject("tile")->AddComponent<TileController>();
    EXPECT_EQ(label->shownText(), "");
    engine::GameObject* go = scene.CreateGameObject("tile2");
    // While the object is inactive the new component does not style itself yet. Type and Text can
    // therefore be set first, and activation alone must turn "4" into "+4".
    go->SetActive(false);
    auto* positive = go->AddComponent<TileController>();
    positive->Type = TileType::PositiveTeleport;
    positive->Text = "4";
    go->SetActive(true);
    EXPECT_EQ(positive->shownText(), "+4");
}

// The record holds the number 7, not a text. RefreshVisual has to carry both kind and number to
// the label, since the plus sign in "+7" depends on the kind.
TEST_F(TileControllerTest, RefreshVisualPushesTheRecordToTheLabelOnAChild) {
    TilePlacer* piece = AddPiece(0);
    engine::GameObject* tile = AddTile(piece, {TileType::PositiveTeleport, 7}, {0, 0, 2});
    Live(tile->GetComponent<TileManager>()).RefreshVisual();
    EXPECT_EQ(Live(tile->GetComponentInChildren<TileController>()).shownText(), "+7");
}

}  // namespace
