#pragma once
// The SDL input back end: the app hands it every SDL event, and the engine polls it once per frame.
//
// - The primary pointer is the mouse's left button or the first finger down (whichever came first); its position
//   is in drawable pixels with the origin at the bottom left (SDL counts y from the top, so it is flipped).
// - Touches carry phases: Began on the frame a finger lands, Moved or Stationary while it stays, Ended on the frame
//   it lifts, Canceled when the window loses focus or the app goes to the background.
// - The primary pointer reports every press and release since the last poll: a tap or click shorter than a frame
//   shows pressed and released in the same frame. A key pressed and released between two polls still shows as one
//   frame down and one up, so a quick key tap is never lost.
// - SDL's mouse events synthesised from touches (and touches from the mouse) are ignored: each device counts once.
// - Game controllers are the frame's gamepad (see SdlGamepads): plugged in and pulled out while the game runs.
// Nothing here allocates: fingers live in a fixed table (extra fingers beyond it are ignored).
#include <array>
#include <cstdint>

#include "engine/input/Input.h"
#include "engine/input/LatchedButton.h"
#include "engine/input/SdlGamepads.h"

union SDL_Event;

namespace engine {

// SDL key code (SDLK_*) to the engine's key; None for keys the game does not use.
KeyCode KeyCodeFromSdl(int32_t sdlKeycode);

class SdlInput final : public InputBackend {
public:
    static constexpr int kMaxTouches = 10;

    void HandleEvent(const SDL_Event& event);
    void Poll(InputFrame& frame) override;
    // Starts SDL's controller support, so that controllers plugged in (and those already there) are found.
    bool StartGamepads() { return gamepads_.Start(); }
    int gamepadCount() const { return gamepads_.connectedCount(); }

    // The window's drawable size in pixels; the app calls it at start and on every resize.
    void SetScreenSize(Vector2 drawablePixels);
    // The window's size in SDL's window coordinates (mouse events use these). Left at zero it is taken to equal
    // the drawable size; on high-density screens the two differ and mouse positions are scaled.
    void SetWindowSize(Vector2 windowCoordinates);

private:
    enum class PointerOwner { None, Mouse, Finger };

    // The primary pointer: its state now and the presses and releases since the last poll.
    struct Pointer {
        bool held = false;
        int presses = 0;
        int releases = 0;
        void Press();
        void Release();
        void Report(InputFrame& frame);  // and starts counting afresh
    };

    struct Finger {
        bool used = false;
        int64_t sdlId = 0;
        Vector2 position{0, 0};
        Vector2 reported{0, 0};  // position given in the last frame, for deltaPosition
        bool began = false;
        bool moved = false;
        bool ended = false;
        bool canceled = false;
    };

    Vector2 MouseToPixels(float x, float y) const;
    Vector2 TouchToPixels(float x, float y) const;
    Finger* FindFinger(int64_t sdlId);
    void FingerDown(int64_t sdlId, Vector2 position);
    void FingerMotion(int64_t sdlId, Vector2 position);
    void FingerUp(int64_t sdlId, Vector2 position);
    void CancelEverything();

    Vector2 screen_{540, 960};
    Vector2 window_{0, 0};

    Pointer pointer_;
    Vector2 pointerPosition_{0, 0};
    PointerOwner owner_ = PointerOwner::None;
    int ownerFinger_ = -1;

    std::array<LatchedButton, static_cast<size_t>(KeyCode::Count)> keys_{};
    std::array<Finger, kMaxTouches> fingers_{};
    SdlGamepads gamepads_;
};

}  // namespace engine
