// The level label's text, its clearing at the level's end, and a missing level variable.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/core/Engine.h"
#include "engine/log/LogCapture.h"
#include "engine/ui/TextLabel.h"
#include "subsystems/ui/UpdateLabelBehaviour.h"

using namespace engine;
using Korvane::BoolConstant;
using Korvane::IntVariable;
using Korvane::Managers::UpdateLabelBehaviour;

namespace {

// A text label and the behaviour under test sit on one object; the tests call ShowLabel or
// HideLabel directly and read the label's text. The engine is never ticked, so SetUp wires the
// label and the level variable by hand. The prefixed texts run as a table of cases, while single
// tests cover clearing and a null level variable.
class UpdateLabelBehaviourTest : public ::testing::Test {
protected:
    void SetUp() override {
        GameObject* object = engine.activeScene().CreateGameObject("level label");
        label = object->AddComponent<TextLabel>();
        behaviour = object->AddComponent<UpdateLabelBehaviour>();
        behaviour->label = label;
        // The behaviour holds the address of the fixture's member, so a later SetValue reaches
        // ShowLabel without wiring it again.
        behaviour->levelPlaying = &levelPlaying;
    }
    Engine engine;
    IntVariable levelPlaying{3};
    TextLabel* label = nullptr;
    UpdateLabelBehaviour* behaviour = nullptr;
};

struct LabelCase {
    const char* prefix;  // null: the default
    int level;
    const char* text;
};

class LabelTexts : public UpdateLabelBehaviourTest, public ::testing::WithParamInterface<LabelCase> {};

}  // namespace

TEST_P(LabelTexts, ShowLabelWritesThePrefixASpaceAndTheNumber) {
    // A null prefix leaves prependLabel untouched, and the first case then expects "level" from
    // the behaviour itself.
    if (GetParam().prefix) behaviour->prependLabel = GetParam().prefix;
    levelPlaying.SetValue(GetParam().level);
    behaviour->ShowLabel();
    EXPECT_EQ(label->text, GetParam().text);
}

// Zero is written like any other number, and 1234 appears without digit grouping.
INSTANTIATE_TEST_SUITE_P(UpdateLabelBehaviour, LabelTexts,
                         ::testing::Values(LabelCase{nullptr, 3, "level 3"}, LabelCase{"Stage", 12, "Stage 12"},
                                           LabelCase{"Stage", 0, "Stage 0"}, LabelCase{"", 7, " 7"},
                                           LabelCase{"level", 1234, "level 1234"}));

TEST_F(UpdateLabelBehaviourTest, HideLabelClearsTheTextOnlyWhenAskedTo) {
    // Fills the label with "level 3" first, so that keeping and clearing can be told apart.
    behaviour->ShowLabel();
    BoolConstant keep(false);
    behaviour->isToHideAtLevelEnd = &keep;
    behaviour->HideLabel();
    EXPECT_EQ(label->text, "level 3");
    BoolConstant hide(true);
    behaviour->isToHideAtLevelEnd = &hide;
    behaviour->HideLabel();
    EXPECT_EQ(label->text, "");
}

TEST_F(UpdateLabelBehaviourTest, AMissingLevelVariableIsReportedAndShownInTheLabel) {
    behaviour->levelPlaying = nullptr;
    // Created before ShowLabel, so the error is logged while the capture exists.
    LogCapture log;
    behaviour->ShowLabel();
    EXPECT_EQ(label->text, "Error:nullRef");
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    // This is the object's name from SetUp: the message has to tell which object lacks its
    // variable.
    EXPECT_TRUE(log.Contains(LogLevel::Error, "level label"));
}
