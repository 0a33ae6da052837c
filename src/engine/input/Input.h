#pragma once
// Input as the game sees it: the primary pointer, touches, keys, a gamepad, the two movement axes, the screen size.
// A back end (SDL, or the scripted one tests drive) fills a frame state; Input reads it.
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Math.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vector2 position{0, 0};  // pixels, origin bottom-left
    Vector2 deltaPosition{0, 0};
    TouchPhase phase = TouchPhase::Began;
};

enum class KeyCode { None, Space, Escape, Return, Left, Right, Up, Down, A, D, S, W, R, P, F11, F12, Count };

// A game controller's buttons by where they sit (SDL's game-controller layout): South is A on an Xbox pad and
// Cross on a PlayStation one, East is B or Circle.
enum class GamepadButton {
    None, South, East, West, North, Back, Start, LeftShoulder, RightShoulder, LeftStick, RightStick,
    DpadUp, DpadDown, DpadLeft, DpadRight, Count
};
// Sticks from -1 to 1 with +x right and +y up; triggers from 0 (let go) to 1.
enum class GamepadAxis { LeftX, LeftY, RightX, RightY, LeftTrigger, RightTrigger, Count };

// The kind of device the latest press came from.
enum class InputDevice { Pointer, Keyboard, Gamepad };

// A press of a key or of a gamepad button, as a claim is asked about it: one of the two is set, the other None.
struct ButtonPress {
    KeyCode key = KeyCode::None;
    GamepadButton gamepadButton = GamepadButton::None;
};

// What one frame of input looks like; a back end produces one per frame.
struct InputFrame {
    bool pointerHeld = false;  // at the end of the frame
    // Presses and releases of the primary pointer since the last frame. Both can be set in one frame: a tap
    // shorter than a frame (held false), or a release and a new press (held true).
    int pointerPresses = 0;
    int pointerReleases = 0;
    Vector2 pointerPosition{0, 0};  // pixels, origin bottom-left
    std::vector<Touch> touches;
    bool keys[static_cast<int>(KeyCode::Count)] = {};
    // Every game controller plugged in, as one pad: connected while at least one is.
    bool gamepadConnected = false;
    bool gamepadButtons[static_cast<int>(GamepadButton::Count)] = {};
    float gamepadAxes[static_cast<int>(GamepadAxis::Count)] = {};  // as read, before the dead zone
    Vector2 screenSize{540, 960};
};

class InputBackend {
public:
    virtual ~InputBackend() = default;
    // Fills the state of the frame that is starting.
    virtual void Poll(InputFrame& frame) = 0;
};

class Input {
public:
    static void SetBackend(InputBackend* backend) { backend_ = backend; }
    static InputBackend* backend() { return backend_; }
    // Called once at the start of each frame: reads the back end and works out this frame's edges.
    static void BeginFrame();
    static void Reset();

    // The primary pointer is the mouse's left button or the first finger (button 0), as the game sees it: a press
    // the interface claimed where it began (see SetPressClaim) is not there for these, from its press to its release.
    // Down and Up are the presses and releases since the last frame, so a tap shorter than a frame shows both in one
    // frame; the held state is the one at the end of the frame.
    static bool GetMouseButtonDown(int button = 0) { return button == 0 && !pressClaimed_ && GetRawButtonDown(); }
    static bool GetMouseButton(int button = 0) { return button == 0 && !pressClaimed_ && GetRawButton(); }
    static bool GetMouseButtonUp(int button = 0) { return button == 0 && !releaseClaimed_ && GetRawButtonUp(); }
    // The primary pointer whoever claimed its press: what the interface itself reads.
    static bool GetRawButtonDown() { return current_.pointerPresses > 0; }
    static bool GetRawButton() { return current_.pointerHeld; }
    static bool GetRawButtonUp() { return current_.pointerReleases > 0; }
    // Asked once per press, in the frame it begins, with the press position: true gives the press to the
    // interface, so that a press on a button never also aims, taps or starts a level. Null claims nothing.
    using PressClaim = bool (*)(Vector2 position);
    static void SetPressClaim(PressClaim claim) { pressClaim_ = claim; }
    static PressClaim pressClaim() { return pressClaim_; }
    // True from the frame of a claimed press to the frame of its release.
    static bool pressClaimed() { return pressClaimed_; }
    static Vector2 mousePosition() { return current_.pointerPosition; }
    static int touchCount() { return static_cast<int>(current_.touches.size()); }
    static const Touch& GetTouch(int index) { return current_.touches[static_cast<size_t>(index)]; }
    // Keys and gamepad buttons as the game sees them: a press the interface claimed (see SetButtonClaim), or a key
    // pressed while the development overlay has the keyboard (SetKeyboardCaptured), is not there for these, from
    // its press to its release. A key is held from the frame of its press; one pressed and released between two
    // frames shows held for one frame and released in the next.
    static bool GetKey(KeyCode key) { return Held(current_.keys, keyClaimed_, Index(key)); }
    static bool GetKeyDown(KeyCode key) { return Down(current_.keys, previous_.keys, keyClaimed_, Index(key)); }
    static bool GetKeyUp(KeyCode key) { return Up(current_.keys, previous_.keys, keyClaimed_, Index(key)); }
    static bool gamepadConnected() { return current_.gamepadConnected; }
    static bool GetGamepadButton(GamepadButton button) {
        return Held(current_.gamepadButtons, padClaimed_, Index(button));
    }
    static bool GetGamepadButtonDown(GamepadButton button) {
        return Down(current_.gamepadButtons, previous_.gamepadButtons, padClaimed_, Index(button));
    }
    static bool GetGamepadButtonUp(GamepadButton button) {
        return Up(current_.gamepadButtons, previous_.gamepadButtons, padClaimed_, Index(button));
    }
    // A stick or trigger with the dead zone taken out (engine/input/InputSettings.h): zero inside it, and from 0 to
    // 1 over the rest of the travel. Axes are never claimed.
    static float GetGamepadAxis(GamepadAxis axis);
    // "Jump": Space or the gamepad's south button (A). False for any other name.
    static bool GetButton(std::string_view name);
    static bool GetButtonDown(std::string_view name);
    static bool GetButtonUp(std::string_view name);
    // "Horizontal" and "Vertical", from -1 to 1: the arrow keys and A/D, S/W, the d-pad and the left stick, added.
    static float GetAxisRaw(std::string_view axis);
    static float GetAxis(std::string_view axis) { return GetAxisRaw(axis); }
    // Asked once per press of a key or gamepad button, in the frame it begins: true gives the press to the
    // interface (a panel moved through with the keys), so that the game never also aims or taps with it. Null
    // claims nothing.
    using ButtonClaim = bool (*)(ButtonPress press);
    static void SetButtonClaim(ButtonClaim claim) { buttonClaim_ = claim; }
    static ButtonClaim buttonClaim() { return buttonClaim_; }
    // While set, every key pressed belongs to the development overlay (a field of it takes typing): neither the
    // game nor the interface's claim hears of it, from its press to its release.
    static void SetKeyboardCaptured(bool captured) { keyboardCaptured_ = captured; }
    static bool keyboardCaptured() { return keyboardCaptured_; }
    // The device of the latest press (a key, a gamepad button or a stick pushed out of its dead zone count).
    static InputDevice lastDevice() { return lastDevice_; }
    static int screenWidth() { return static_cast<int>(current_.screenSize.x); }
    static int screenHeight() { return static_cast<int>(current_.screenSize.y); }
    static Vector2 screenSize() { return current_.screenSize; }

private:
    static constexpr int kKeys = static_cast<int>(KeyCode::Count);
    static constexpr int kPadButtons = static_cast<int>(GamepadButton::Count);
    static constexpr int Index(KeyCode key) { return static_cast<int>(key); }
    static constexpr int Index(GamepadButton button) { return static_cast<int>(button); }
    static bool Held(const bool* now, const bool* claimed, int i) { return now[i] && !claimed[i]; }
    static bool Down(const bool* now, const bool* before, const bool* claimed, int i) {
        return now[i] && !before[i] && !claimed[i];
    }
    static bool Up(const bool* now, const bool* before, const bool* claimed, int i) {
        return !now[i] && before[i] && !claimed[i];
    }
    // Decides each new key and button press's owner, and notes the device pressed.
    static void ClaimButtonPresses();

    static inline InputBackend* backend_ = nullptr;
    static inline InputFrame current_{};
    static inline InputFrame previous_{};
    static inline PressClaim pressClaim_ = nullptr;
    static inline bool pressClaimed_ = false;
    static inline bool releaseClaimed_ = false;  // the claim of the press this frame's release ends
    static inline ButtonClaim buttonClaim_ = nullptr;
    static inline bool keyboardCaptured_ = false;
    // Per key and button: its latest press was claimed (kept through its release, decided again at the next press).
    static inline bool keyClaimed_[kKeys] = {};
    static inline bool padClaimed_[kPadButtons] = {};
    static inline InputDevice lastDevice_ = InputDevice::Pointer;
};

}  // namespace engine
