/*
 * Awake looks up the Button once; Update polls both bindings each frame, where one left at None
 * never fires and a missing button is skipped.
 */
#include "engine/ui/ButtonShortcut.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"

namespace engine {

void ButtonShortcut::Awake() { button_ = GetComponent<Button>(); }

void ButtonShortcut::Update() {
    const bool pressed = (key != KeyCode::None && Input::GetKeyDown(key)) ||
                         (gamepadButton != GamepadButton::None && Input::GetGamepadButtonDown(gamepadButton));
    if (!pressed) return;
    if (Button* button = button_.Get()) button->Click();
}

}  // namespace engine
