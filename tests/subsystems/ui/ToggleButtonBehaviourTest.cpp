// A switch button: flipping its variable, the picture following the variable, the pressed picture on the button.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ProceduralSprites.h"
#include "subsystems/ui/ToggleButtonBehaviour.h"

using namespace engine;
using Korvane::BoolVariable;
using Korvane::Managers::ToggleButtonBehaviour;

namespace {

// Each test builds one object carrying an image, a button and the switch, then checks what the
// switch does to the other two. Build has to run first, since image, button and toggle stay null
// until then. It ends with one tick, so the switch has already started when a test calls Toggle or
// UpdateSprite.
class ToggleButtonBehaviourTest : public ::testing::Test {
protected:
    // The switch's own image and button references are not set here; it has to fill them itself.
    // The parameter pressed hides the member of the same name, so leaving it out means no pressed
    // picture.
    ToggleButtonBehaviour* Build(BoolVariable* variable, SpriteRef pressed = nullptr) {
        GameObject* object = engine.activeScene().CreateGameObject("switch");
        image = object->AddComponent<Image>();
        button = object->AddComponent<Button>();
        // A starting value other than SpriteSwap, so a test can tell whether the switch changed
        // it.
        button->transition = ButtonTransition::None;
        toggle = object->AddComponent<ToggleButtonBehaviour>();
        toggle->onSprite = on;
        toggle->offSprite = off;
        toggle->pressedSprite = pressed;
        toggle->toggleVariable = variable;
        engine.Tick(1 / 60.0f);  // Start
        return toggle;
    }

    Engine engine;
    SpriteRef on = ProceduralSprites::MakeSound(16, true);
    SpriteRef off = ProceduralSprites::MakeSound(16, false);
    SpriteRef pressed = ProceduralSprites::MakeCircle(16);
    BoolVariable value{true};
    Image* image = nullptr;
    Button* button = nullptr;
    ToggleButtonBehaviour* toggle = nullptr;
};

}  // namespace

TEST_F(ToggleButtonBehaviourTest, AtStartItFindsItsOwnImageAndShowsTheVariable) {
    // The fixture's value starts true, so the off picture expected below can only follow from this
    // change.
    value.SetValue(false);
    Build(&value);
    EXPECT_EQ(toggle->image.Get(), image);
    EXPECT_EQ(toggle->button.Get(), button);
    EXPECT_EQ(image->sprite, off);
}

TEST_F(ToggleButtonBehaviourTest, ToggleFlipsTheVariableAndLeavesThePictureUntilUpdateSprite) {
    Build(&value);
    toggle->Toggle();
    EXPECT_FALSE(value.Value());
    EXPECT_EQ(image->sprite, on);
    toggle->UpdateSprite();
    EXPECT_EQ(image->sprite, off);
}

TEST_F(ToggleButtonBehaviourTest, WithNoVariableToggleAndUpdateSpriteDoNothing) {
    Build(nullptr);
    // A picture that is neither on nor off, so applying either one would show.
    image->sprite = pressed;
    toggle->Toggle();
    toggle->UpdateSprite();
    EXPECT_EQ(image->sprite, pressed);
}

TEST_F(ToggleButtonBehaviourTest, APressedPictureTurnsOnSpriteSwappingOnTheButton) {
    Build(&value, pressed);
    EXPECT_EQ(button->transition, ButtonTransition::SpriteSwap);
    EXPECT_EQ(button->pressedSprite, pressed);
}

TEST_F(ToggleButtonBehaviourTest, WithoutAPressedPictureTheButtonsTransitionIsLeftAlone) {
    Build(&value);
    EXPECT_EQ(button->transition, ButtonTransition::None);
    EXPECT_EQ(button->pressedSprite, nullptr);
}
