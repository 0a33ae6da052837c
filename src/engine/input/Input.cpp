/*
 * Keeps the input state of two frames, so that presses and releases can be found by comparing
 * them, and decides who owns each new press. BeginFrame must run once per frame before the
 * queries: it swaps the frames, carries the old state over, lets the back end update it and then
 * asks the claims. The claim results are kept between frames, and the last device used is noted
 * along the way. The named buttons and axes further down combine keyboard and gamepad.
 */
#include "engine/input/Input.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/input/InputSettings.h"

namespace engine {

namespace {
constexpr GamepadAxis kSticks[] = {GamepadAxis::LeftX, GamepadAxis::LeftY, GamepadAxis::RightX, GamepadAxis::RightY};

// Rescales what lies beyond the dead zone, so that the value grows from 0 at its edge instead of
// jumping. With a dead zone of 0.2, a reading of -0.6 would become -0.5.
float DeadZoned(float value) {
    const float dz = input_settings::kStickDeadZone;
    const float a = std::fabs(value);
    if (!(a > dz)) return 0;  // NaN reads as centred
    return std::copysign(std::min(1.0f, (a - dz) / (1 - dz)), value);
}
}  // namespace

void Input::BeginFrame() {
    // After the swap current_ holds the state of two frames ago, so whatever is not overwritten
    // below would be stale. Swapping also lets the touch lists keep their room.
    std::swap(previous_, current_);
    // Carry the previous frame over (a back end may only report changes), then let it fill the new one.
    current_.pointerHeld = previous_.pointerHeld;
    current_.pointerPosition = previous_.pointerPosition;
    // These count events within one frame, so they start at zero instead of being carried over.
    current_.pointerPresses = current_.pointerReleases = 0;
    current_.touches.clear();
    std::copy(std::begin(previous_.keys), std::end(previous_.keys), std::begin(current_.keys));
    current_.gamepadConnected = previous_.gamepadConnected;
    std::copy(std::begin(previous_.gamepadButtons), std::end(previous_.gamepadButtons),
              std::begin(current_.gamepadButtons));
    std::copy(std::begin(previous_.gamepadAxes), std::end(previous_.gamepadAxes), std::begin(current_.gamepadAxes));
    current_.screenSize = previous_.screenSize;
    if (backend_) backend_->Poll(current_);
    // The claim holds through the release frame (its up edge is the interface's too) and ends with the next press.
    // A release in the frame of a new press ends the earlier press when one was held, else the new one (a tap).
    const bool heldBefore = previous_.pointerHeld;
    const bool earlierClaimed = pressClaimed_;
    if (GetRawButtonDown()) {
        // The claim is asked once, at the press, with the position the back end has just reported.
        pressClaimed_ = pressClaim_ && pressClaim_(current_.pointerPosition);
        lastDevice_ = InputDevice::Pointer;
    }
    releaseClaimed_ = heldBefore ? earlierClaimed : pressClaimed_;
    ClaimButtonPresses();
}

// Ownership is settled when a key or button goes down and kept until its next press, so a claim
// that changes in the middle of a hold does not hand the release to someone else.
void Input::ClaimButtonPresses() {
    for (int k = 1; k < kKeys; ++k) {
        if (!current_.keys[k] || previous_.keys[k]) continue;
        const ButtonPress press{static_cast<KeyCode>(k), GamepadButton::None};
        keyClaimed_[k] = keyboardCaptured_ || (buttonClaim_ && buttonClaim_(press));
        // Typing into a field that has captured the keyboard does not make the keyboard the last
        // device used.
        if (!keyboardCaptured_) lastDevice_ = InputDevice::Keyboard;
    }
    for (int b = 1; b < kPadButtons; ++b) {
        if (!current_.gamepadButtons[b] || previous_.gamepadButtons[b]) continue;
        padClaimed_[b] = buttonClaim_ && buttonClaim_({KeyCode::None, static_cast<GamepadButton>(b)});
        lastDevice_ = InputDevice::Gamepad;
    }
    for (GamepadAxis stick : kSticks) {
        const int i = static_cast<int>(stick);
        // Only a stick leaving its dead zone counts, so slight drift, or a stick held over, does
        // not keep taking the last device back.
        if (DeadZoned(current_.gamepadAxes[i]) != 0 && DeadZoned(previous_.gamepadAxes[i]) == 0)
            lastDevice_ = InputDevice::Gamepad;
    }
}

// Clears state only; the back end and the claim functions stay set.
void Input::Reset() {
    current_ = InputFrame{};
    previous_ = InputFrame{};
    // Room for every finger a phone tracks, so that a touch never allocates in a frame.
    constexpr size_t kFingers = 10;
    current_.touches.reserve(kFingers);
    previous_.touches.reserve(kFingers);
    pressClaimed_ = releaseClaimed_ = false;
    std::fill(std::begin(keyClaimed_), std::end(keyClaimed_), false);
    std::fill(std::begin(padClaimed_), std::end(padClaimed_), false);
    keyboardCaptured_ = false;
    lastDevice_ = InputDevice::Pointer;
}

float Input::GetGamepadAxis(GamepadAxis axis) {
    const int i = static_cast<int>(axis);
    if (i < 0 || i >= static_cast<int>(GamepadAxis::Count)) return 0;
    return DeadZoned(current_.gamepadAxes[i]);
}

bool Input::GetButton(std::string_view name) {
    return name == "Jump" && (GetKey(KeyCode::Space) || GetGamepadButton(GamepadButton::South));
}

bool Input::GetButtonDown(std::string_view name) {
    return name == "Jump" && (GetKeyDown(KeyCode::Space) || GetGamepadButtonDown(GamepadButton::South));
}

bool Input::GetButtonUp(std::string_view name) {
    return name == "Jump" && (GetKeyUp(KeyCode::Space) || GetGamepadButtonUp(GamepadButton::South));
}

// Either key of a direction, or the d-pad, adds one step in total, and opposite directions cancel.
// Right held with the stick at 0.5 sums to 1.5 and is clamped to 1; an unknown axis name gives 0.
float Input::GetAxisRaw(std::string_view axis) {
    float v = 0;
    if (axis == "Horizontal") {
        if (GetKey(KeyCode::Right) || GetKey(KeyCode::D) || GetGamepadButton(GamepadButton::DpadRight)) v += 1;
        if (GetKey(KeyCode::Left) || GetKey(KeyCode::A) || GetGamepadButton(GamepadButton::DpadLeft)) v -= 1;
        v += GetGamepadAxis(GamepadAxis::LeftX);
    } else if (axis == "Vertical") {
        if (GetKey(KeyCode::Up) || GetKey(KeyCode::W) || GetGamepadButton(GamepadButton::DpadUp)) v += 1;
        if (GetKey(KeyCode::Down) || GetKey(KeyCode::S) || GetGamepadButton(GamepadButton::DpadDown)) v -= 1;
        v += GetGamepadAxis(GamepadAxis::LeftY);
    }
    return std::clamp(v, -1.0f, 1.0f);
}

}  // namespace engine
