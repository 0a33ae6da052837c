// The player's place on its label: ordinals, and "TIE" while every racer stands level.
#include "subsystems/race/rules/PositioningUi.h"

#include "subsystems/race/rules/RulesFixture.h"

namespace rules_test {
namespace {

// Pairs a place with the exact text expected for it.
struct OrdinalCase {
    int place;
    const char* text;
};

class OrdinalTest : public ::testing::TestWithParam<OrdinalCase> {};

// Ordinal is called on the class, so these cases need no label, scene or variables.
TEST_P(OrdinalTest, APlaceIsShownAsItsOrdinal) {
    EXPECT_EQ(PositioningUi::Ordinal(GetParam().place), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(Places, OrdinalTest,
                         ::testing::Values(OrdinalCase{1, "1st"}, OrdinalCase{2, "2nd"}, OrdinalCase{3, "3rd"},
                                           OrdinalCase{4, "4th"}, OrdinalCase{12, "12th"}, OrdinalCase{11, "11th"},
                                           OrdinalCase{21, "21th"}));

// The label depends on two variables, and both report to the same handler. A change of either one
// therefore redraws the text from the current values of both.
class PositioningUiTest : public RulesFixture {
protected:
    // A place other than first, held back by level being true: the label must show the tie
    // although a place is already known.
    Korvane::IntVariable playerPosition{2};
    Korvane::BoolVariable level{true};
    engine::TextLabel* label = nullptr;
    PositioningUi* ui = nullptr;

    PositioningUiTest() {
        GameObject* go = scene.CreateGameObject("Position");
        label = go->AddComponent<engine::TextLabel>();
        ui = go->AddComponent<PositioningUi>();
        ui->playerPosition = &playerPosition;
        ui->racersLevel = &level;
        ui->positionText = label;
        playerPosition.AddListener(ui, &PositioningUi::OnPositionChanged);
        level.AddListener(ui, &PositioningUi::OnPositionChanged);
    }
};

TEST_F(PositioningUiTest, TieShowsWhileEveryRacerIsLevelThenThePlaceEvenOneUnchangedSinceTheLoad) {
    ui->OnLevelLoad();
    EXPECT_EQ(label->text, "TIE") << "all on the start";
    // Only level changes and playerPosition stays at 2, so the label has to be redrawn by this
    // variable's own listener.
    level.SetValue(false);
    EXPECT_EQ(label->text, "2nd") << "someone is ahead: the place ranked at the load, never written again";
    playerPosition.SetValue(3);
    EXPECT_EQ(label->text, "3rd");
    level.SetValue(true);
    EXPECT_EQ(label->text, "TIE") << "level again";
}

// Both values are set before the load, so OnLevelLoad must read them as they stand instead of
// starting from a tie.
TEST_F(PositioningUiTest, ALoneRacerIsFirstFromTheLoad) {
    level.SetValue(false);
    playerPosition.SetValue(1);
    ui->OnLevelLoad();
    EXPECT_EQ(label->text, "1st");
}

}  // namespace
}  // namespace rules_test
