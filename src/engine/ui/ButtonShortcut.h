#pragma once
// Clicks the button on its object when a key or a gamepad button is pressed, as the game sees the press (one the
// interface claimed, such as an open panel's, does not count): Start opens the pause panel, say.
#include "engine/core/Component.h"
#include "engine/input/Input.h"

namespace engine {

class Button;

class ButtonShortcut final : public Component {
public:
    KeyCode key = KeyCode::None;
    GamepadButton gamepadButton = GamepadButton::None;

    void Awake() override;
    void Update() override;

private:
    Ref<Button> button_;
};

}  // namespace engine
