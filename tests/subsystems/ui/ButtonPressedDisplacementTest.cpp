// The pressed caption: moved by the offsets while held and back on release, only on an interactable button, and
// never further than one offset from where it rests.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "subsystems/ui/ButtonPressedDisplacement.h"

using namespace engine;
using Korvane::ButtonPressedDisplacement;

namespace {

// Each case drives a button whose child caption rests at (10, 20), calling Down and Up directly
// instead of sending pointer input. SetUp ends with one tick because the component takes its
// resting position and its button at start-up, so the caption has to be placed and assigned before
// that tick.
class ButtonPressedDisplacementTest : public ::testing::Test {
protected:
    void SetUp() override {
        Scene& scene = engine.activeScene();
        GameObject* buttonObject = scene.CreateGameObject("button");
        buttonObject->AddComponent<RectTransform>();
        buttonObject->AddComponent<Image>();
        button = buttonObject->AddComponent<Button>();
        GameObject* captionObject = scene.CreateGameObject("caption");
        captionObject->transform()->SetParent(buttonObject->transform(), false);
        caption = captionObject->AddComponent<RectTransform>();
        caption->anchoredPosition = {10, 20};
        shift = buttonObject->AddComponent<ButtonPressedDisplacement>();
        shift->textRect = caption;
        engine.Tick(1 / 60.0f);  // Start takes the resting position and the button
    }
    Engine engine;
    Button* button = nullptr;
    RectTransform* caption = nullptr;
    ButtonPressedDisplacement* shift = nullptr;
};

}  // namespace

// With the default offsets y goes from 20 to 16 and x stays at 10.
TEST_F(ButtonPressedDisplacementTest, DownMovesTheCaptionFourUnitsDownAndUpMovesItBack) {
    shift->Down();
    EXPECT_EQ(caption->anchoredPosition, Vector2(10, 16));
    shift->Up();
    EXPECT_EQ(caption->anchoredPosition, Vector2(10, 20));
}

// The x offset is added and the y offset subtracted: 10 + 3 = 13 and 20 - (-2) = 22. If the second
// Down counted from the current position, the caption would end at (16, 24).
TEST_F(ButtonPressedDisplacementTest, TheOffsetsApplyToTheRestingPositionSoTwoDownsMoveOnce) {
    shift->offsetX = 3;
    shift->offsetY = -2;
    shift->Down();
    shift->Down();
    EXPECT_EQ(caption->anchoredPosition, Vector2(13, 22));
}

TEST_F(ButtonPressedDisplacementTest, ANonInteractableButtonsCaptionDoesNotMove) {
    button->SetInteractable(false);
    shift->Down();
    EXPECT_EQ(caption->anchoredPosition, Vector2(10, 20));
    button->SetInteractable(true);
    shift->Down();
    // Up is checked against the interactable state too, so a button switched off while held leaves
    // its caption at the pressed position, y = 16.
    button->SetInteractable(false);
    shift->Up();
    EXPECT_EQ(caption->anchoredPosition, Vector2(10, 16));
}
