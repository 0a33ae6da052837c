#pragma once
// The player's press, from whichever device plays: the primary pointer (mouse or first finger) or the jump button
// (Space, or the gamepad's south button A). Aiming, tapping free of a trap and starting a level read it as one
// button. Presses the interface claimed are not in it (engine::Input's press and button claims). With two devices
// at once each one's edges count: a finger put down while Space is held is one more press.
#include "engine/input/Input.h"

struct PlayerPress {
    static bool Down() { return engine::Input::GetMouseButtonDown(0) || engine::Input::GetButtonDown("Jump"); }
    static bool Held() { return engine::Input::GetMouseButton(0) || engine::Input::GetButton("Jump"); }
    static bool Up() { return engine::Input::GetMouseButtonUp(0) || engine::Input::GetButtonUp("Jump"); }
};
