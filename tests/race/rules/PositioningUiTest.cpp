// The player's place on its label: ordinals, and "TIE" from level load until the race starts.
#include "race/rules/PositioningUi.h"

#include "race/rules/RulesFixture.h"

namespace rules_test {
namespace {

struct OrdinalCase {
    int place;
    const char* text;
};

// Ordinal is called on the class itself, so these cases need no scene, label or variables.
class OrdinalTest : public ::testing::TestWithParam<OrdinalCase> {};

TEST_P(OrdinalTest, aPlaceIsShownAsItsOrdinal) {
    EXPECT_EQ(PositioningUi::Ordinal(GetParam().place), GetParam().text);
}

// The endings st, nd and rd belong to 1, 2 and 3. 11 and 12 are listed because they end in the
// same digits and still take "th".
INSTANTIATE_TEST_SUITE_P(Places, OrdinalTest,
                         ::testing::Values(OrdinalCase{1, "1st"}, OrdinalCase{2, "2nd"}, OrdinalCase{3, "3rd"},
                                           OrdinalCase{4, "4th"}, OrdinalCase{12, "12th"}, OrdinalCase{11, "11th"},
                                           OrdinalCase{21, "21th"}));

// Sets up one label driven by two variables, as the tests change the variables and read only the
// label's text.
class PositioningUiTest : public RulesFixture {
protected:
    // The starting place is 2, so that writing 2 again in the test is no change and sends no
    // notification.
    Korvane::IntVariable playerPosition{2};
    Korvane::BoolVariable started{false};
    engine::TextLabel* label = nullptr;
    PositioningUi* ui = nullptr;

    PositioningUiTest() {
        GameObject* go = scene.CreateGameObject("Position");
        label = go->AddComponent<engine::TextLabel>();
        ui = go->AddComponent<PositioningUi>();
        ui->playerPosition = &playerPosition;
        ui->isGamePlayStarted = &started;
        ui->positionText = label;
        // The component is driven by these two notifications. Without them SetValue would change
        // the variables and leave the label as it was.
        playerPosition.AddListener(ui, &PositioningUi::OnPositionChanged);
        started.AddListener(ui, &PositioningUi::OnGamePlayStarted);
    }
};

TEST_F(PositioningUiTest, tieShowsFromLevelLoadUntilTheRaceStartsAndThenThePlaceEvenUnchanged) {
    ui->OnLevelLoad();
    EXPECT_EQ(label->text, "TIE");
    playerPosition.SetValue(2);
    EXPECT_EQ(label->text, "TIE") << "writing the same place notifies nobody";
    // The place has not changed since load, so no position notification will come. The start
    // handler itself must read the current place and replace "TIE" with "2nd".
    started.SetValue(true);
    EXPECT_EQ(label->text, "2nd") << "the place ranked at load, now that the race is on";
    playerPosition.SetValue(3);
    EXPECT_EQ(label->text, "3rd");
    // The same handler is notified with false here, and it must leave the text alone.
    started.SetValue(false);
    EXPECT_EQ(label->text, "3rd") << "the race's end keeps the last place";
}

}  // namespace
}  // namespace rules_test
