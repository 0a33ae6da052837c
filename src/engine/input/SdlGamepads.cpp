/*
 * Keeps a fixed table of open controllers up to date from SDL events and folds them into one pad
 * per frame. HandleEvent opens and closes table slots and writes button and axis changes into the
 * slot whose instance id matches; Poll later merges the used slots into the frame. Start has to
 * succeed before controllers can be opened. Because buttons are latched, Poll changes state as
 * well as reading it, and is meant to run once per frame, after that frame's events.
 */
#include "engine/input/SdlGamepads.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/log/Log.h"

namespace engine {

namespace {

// The two enums number their buttons differently, so a cast would not do: SDL's 7 is the left
// stick, while 7 here is LeftShoulder.
GamepadButton ButtonFromSdl(uint8_t button) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_A: return GamepadButton::South;
        case SDL_CONTROLLER_BUTTON_B: return GamepadButton::East;
        case SDL_CONTROLLER_BUTTON_X: return GamepadButton::West;
        case SDL_CONTROLLER_BUTTON_Y: return GamepadButton::North;
        case SDL_CONTROLLER_BUTTON_BACK: return GamepadButton::Back;
        case SDL_CONTROLLER_BUTTON_START: return GamepadButton::Start;
        case SDL_CONTROLLER_BUTTON_LEFTSTICK: return GamepadButton::LeftStick;
        case SDL_CONTROLLER_BUTTON_RIGHTSTICK: return GamepadButton::RightStick;
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: return GamepadButton::LeftShoulder;
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: return GamepadButton::RightShoulder;
        case SDL_CONTROLLER_BUTTON_DPAD_UP: return GamepadButton::DpadUp;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return GamepadButton::DpadDown;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return GamepadButton::DpadLeft;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return GamepadButton::DpadRight;
        default: return GamepadButton::None;  // the guide button, paddles, touchpads: the game has no use for them
    }
}

// The engine's axis and its reading (-1..1, y up; triggers 0..1) for an SDL axis event; false for an axis the
// engine does not know.
bool AxisFromSdl(uint8_t axis, int16_t value, GamepadAxis& outAxis, float& outValue) {
    // The raw range is lopsided, -32768 to 32767, so full negative travel divides to just past -1
    // and the clamp brings it back. A raw y of -16384 gives about -0.5, and the flip below makes
    // it 0.5, up.
    const float v = std::clamp(static_cast<float>(value) / 32767.0f, -1.0f, 1.0f);
    switch (axis) {
        case SDL_CONTROLLER_AXIS_LEFTX: outAxis = GamepadAxis::LeftX; outValue = v; return true;
        case SDL_CONTROLLER_AXIS_LEFTY: outAxis = GamepadAxis::LeftY; outValue = -v; return true;
        case SDL_CONTROLLER_AXIS_RIGHTX: outAxis = GamepadAxis::RightX; outValue = v; return true;
        case SDL_CONTROLLER_AXIS_RIGHTY: outAxis = GamepadAxis::RightY; outValue = -v; return true;
        case SDL_CONTROLLER_AXIS_TRIGGERLEFT: outAxis = GamepadAxis::LeftTrigger; break;
        case SDL_CONTROLLER_AXIS_TRIGGERRIGHT: outAxis = GamepadAxis::RightTrigger; break;
        default: return false;
    }
    outValue = std::max(v, 0.0f);  // a trigger rests at 0
    return true;
}

}  // namespace

// Controllers are closed first, while the subsystem they belong to is still running.
SdlGamepads::~SdlGamepads() {
    for (Pad& pad : pads_)
        if (pad.used) Close(pad);
    if (ownsSubsystem_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

bool SdlGamepads::Start() {
    // SDL counts subsystem starts, and the destructor quits once, so a repeated call must not
    // start it again.
    if (ownsSubsystem_) return true;
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
        Log::Info("Gamepad: no game controller support ({}); play with the keys, the mouse or touch", SDL_GetError());
        return false;
    }
    ownsSubsystem_ = true;
    return true;
}

// Matches on the instance id, which stays with a controller while it is plugged in; a device index
// can shift as others come and go. The result is null for controllers that were never opened, and
// callers check for that.
SdlGamepads::Pad* SdlGamepads::Find(int32_t instance) {
    for (Pad& pad : pads_)
        if (pad.used && pad.instance == instance) return &pad;
    return nullptr;
}

void SdlGamepads::Open(int deviceIndex) {
    const int32_t instance = SDL_JoystickGetDeviceInstanceID(deviceIndex);
    if (instance < 0 || Find(instance)) return;  // gone already, or reported twice
    // With every slot taken, the controller is ignored before SDL is asked to open it, so there is
    // nothing to close again. A slot is filled after the open succeeds, which leaves it free on
    // failure.
    const auto free = std::find_if(pads_.begin(), pads_.end(), [](const Pad& p) { return !p.used; });
    if (free == pads_.end()) return;
    _SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex);
    if (!controller) {
        Log::Info("Gamepad: controller {} could not be opened ({})", deviceIndex, SDL_GetError());
        return;
    }
    *free = Pad{};
    free->used = true;
    free->instance = instance;
    free->controller = controller;
    const char* name = SDL_GameControllerName(controller);
    Log::Info("Gamepad: '{}' connected", name ? name : "unnamed");
}

// Resetting the whole slot frees it for another controller and drops its buttons and axes,
// including a press not yet reported, so nothing stays held after a disconnection.
void SdlGamepads::Close(Pad& pad) {
    if (pad.controller) SDL_GameControllerClose(pad.controller);
    pad = Pad{};
}

bool SdlGamepads::HandleEvent(const SDL_Event& event) {
    switch (event.type) {
        case SDL_CONTROLLERDEVICEADDED:
            Open(event.cdevice.which);  // a device index here
            return true;
        case SDL_CONTROLLERDEVICEREMOVED:
            if (Pad* pad = Find(event.cdevice.which)) {  // an instance id here
                Close(*pad);
                Log::Info("Gamepad: a controller was disconnected");
            }
            return true;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            Pad* pad = Find(event.cbutton.which);
            const GamepadButton button = ButtonFromSdl(event.cbutton.button);
            // The event still counts as taken when the controller is not open or the button has no
            // counterpart: it is a controller event either way, and the caller need not look at it
            // further.
            if (!pad || button == GamepadButton::None) return true;
            pad->buttons[static_cast<size_t>(button)].Set(event.type == SDL_CONTROLLERBUTTONDOWN);
            return true;
        }
        case SDL_CONTROLLERAXISMOTION: {
            Pad* pad = Find(event.caxis.which);
            GamepadAxis axis{};
            float value = 0;
            if (pad && AxisFromSdl(event.caxis.axis, event.caxis.value, axis, value))
                pad->axes[static_cast<size_t>(axis)] = value;
            return true;
        }
        default:
            return false;
    }
}

// The controllers stay open. A button pressed since the last Poll is still reported held once, as
// the latch defers its release; axes read zero from the next Poll until SDL reports new movement.
void SdlGamepads::ReleaseEverything() {
    for (Pad& pad : pads_) {
        for (LatchedButton& button : pad.buttons) button.Release();
        pad.axes.fill(0);
    }
}

void SdlGamepads::Poll(InputFrame& frame) {
    frame.gamepadConnected = connectedCount() > 0;
    // Cleared first because the merge below builds on what is already in the frame: old values
    // would keep buttons held and axes deflected.
    std::fill(std::begin(frame.gamepadButtons), std::end(frame.gamepadButtons), false);
    std::fill(std::begin(frame.gamepadAxes), std::end(frame.gamepadAxes), 0.0f);
    for (Pad& pad : pads_) {
        if (!pad.used) continue;
        // Report comes first in the expression on purpose. It applies pending releases, and with
        // the operands swapped, a button already held on one pad would short-circuit the call for
        // the next pad and leave its latch unserved.
        for (int b = 0; b < kButtons; ++b)
            frame.gamepadButtons[b] = pad.buttons[static_cast<size_t>(b)].Report() || frame.gamepadButtons[b];
        for (int a = 0; a < kAxes; ++a) {
            const float v = pad.axes[static_cast<size_t>(a)];
            // Compared by size, stored with sign: readings of 0.3 and -0.8 give -0.8. On a tie the
            // earlier slot keeps the axis.
            if (std::fabs(v) > std::fabs(frame.gamepadAxes[a])) frame.gamepadAxes[a] = v;
        }
    }
}

int SdlGamepads::connectedCount() const {
    return static_cast<int>(std::count_if(pads_.begin(), pads_.end(), [](const Pad& p) { return p.used; }));
}

}  // namespace engine
