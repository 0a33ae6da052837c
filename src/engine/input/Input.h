#pragma once
// Input as the game sees it: the primary pointer, touches, keys, the two movement axes, the screen size.
// A back end (SDL, or the scripted one tests drive) fills a frame state; Input reads it.
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vector2 position{0, 0};  // pixels, origin bottom-left
    Vector2 deltaPosition{0, 0};
    TouchPhase phase = TouchPhase::Began;
};

enum class KeyCode { None, Space, Escape, Return, Left, Right, Up, Down, A, D, S, W, R, P, F11, F12, Count };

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
    static bool GetKey(KeyCode key) { return current_.keys[static_cast<int>(key)]; }
    static bool GetKeyDown(KeyCode key) { return GetKey(key) && !previous_.keys[static_cast<int>(key)]; }
    static bool GetKeyUp(KeyCode key) { return !GetKey(key) && previous_.keys[static_cast<int>(key)]; }
    // "Horizontal" and "Vertical": -1, 0 or 1 from the arrow keys and A/D, S/W.
    static float GetAxisRaw(std::string_view axis);
    static float GetAxis(std::string_view axis) { return GetAxisRaw(axis); }
    static int screenWidth() { return static_cast<int>(current_.screenSize.x); }
    static int screenHeight() { return static_cast<int>(current_.screenSize.y); }
    static Vector2 screenSize() { return current_.screenSize; }

private:
    static inline InputBackend* backend_ = nullptr;
    static inline InputFrame current_{};
    static inline InputFrame previous_{};
    static inline PressClaim pressClaim_ = nullptr;
    static inline bool pressClaimed_ = false;
    static inline bool releaseClaimed_ = false;  // the claim of the press this frame's release ends
};

}  // namespace engine
