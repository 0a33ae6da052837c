#pragma once
// An input back end that tests drive by hand, frame by frame.
//
//   ScriptedInput input;  input.Install();
//   input.QueueDrag({100, 100}, {100, 400}, 10);   // press, 10 moving frames, release
//   for (int i = 0; i < 12; ++i) engine.Tick(1 / 60.f);
//
// Calls made between frames take effect in the next frame. A queued step runs at the start of one
// frame, before that frame's state is read; one step per frame. The primary pointer is also touch
// finger 0 (as on a phone) unless SetPointerIsTouch(false). No press or release is lost between two
// frames: the next frame reports every press and release of the pointer made since the last one (a
// press and a release between two frames are a tap inside one frame, as from the SDL back end), and a
// finger lifted and put down again shows Ended in one frame and Began in the next. Keys and gamepad buttons latch
// as the SDL back end's do: set down and up again between two frames, they show held for one frame and released
// in the next.
#include <array>
#include <deque>
#include <functional>
#include <vector>

#include "engine/input/Input.h"
#include "engine/input/LatchedButton.h"

namespace engine {

class ScriptedInput : public InputBackend {
public:
    static constexpr int kPointerFingerId = 0;

    ScriptedInput() = default;
    // Detaches itself from Input if it is the back end there.
    ~ScriptedInput() override;
    ScriptedInput(const ScriptedInput&) = delete;
    ScriptedInput& operator=(const ScriptedInput&) = delete;

    // Makes this the back end Input reads each frame.
    void Install() { Input::SetBackend(this); }

    // The primary pointer, in pixels with the origin at the bottom-left.
    void Press(Vector2 position);
    void MoveTo(Vector2 position);
    void Release();
    void SetPointerIsTouch(bool pointerIsTouch) { pointerIsTouch_ = pointerIsTouch; }

    // Other fingers (ids other than kPointerFingerId while the pointer counts as a touch).
    void TouchDown(int fingerId, Vector2 position);
    void TouchMove(int fingerId, Vector2 position);
    void TouchUp(int fingerId);
    void TouchCancel(int fingerId);

    void SetKey(KeyCode key, bool down);
    // The gamepad: a button or axis set plugs it in; unplugged, it lets go of everything.
    void SetGamepadConnected(bool connected);
    void SetGamepadButton(GamepadButton button, bool down);
    void SetGamepadAxis(GamepadAxis axis, float value);  // -1..1 with +y up; triggers 0..1
    void SetScreenSize(Vector2 size) { screenSize_ = size; }

    // The frame script.
    using Step = std::function<void(ScriptedInput&)>;
    void QueueFrame(Step step);
    void QueueIdleFrames(int count);
    // Pressed at `position` for `heldFrames` frames, released in the frame after; with 0 held frames, pressed and
    // released inside one frame (a tap shorter than a frame).
    void QueueTap(Vector2 position, int heldFrames = 1);
    // Press at `from`; `moveFrames` frames moving in even steps to `to`; release in the frame after.
    void QueueDrag(Vector2 from, Vector2 to, int moveFrames);
    int queuedFrames() const { return static_cast<int>(steps_.size()); }
    void ClearQueue() { steps_.clear(); }

    void Poll(InputFrame& frame) override;

private:
    enum class Ending { None, Up, Cancel };
    struct Finger {
        int id = 0;
        Vector2 position{0, 0};
        Vector2 reportedPosition{0, 0};  // where the last frame saw it
        bool reported = false;           // its Began has been seen
        Ending ending = Ending::None;
        bool endShown = false;           // the last frame showed it Ended or Canceled
    };
    // The finger with this id that is still down (an ending one may share its id for a frame).
    Finger* FindLiveFinger(int fingerId);
    // Changes the pointer and counts the press or release for the next frame.
    void SetHeld(bool held);
    void ReportFingers(InputFrame& frame);

    std::deque<Step> steps_;
    std::vector<Finger> fingers_;
    bool held_ = false;  // what the next frame reads
    int presses_ = 0;    // since the last frame
    int releases_ = 0;
    Vector2 pointerPosition_{0, 0};
    bool pointerIsTouch_ = true;
    std::array<LatchedButton, static_cast<size_t>(KeyCode::Count)> keys_{};
    bool gamepadConnected_ = false;
    std::array<LatchedButton, static_cast<size_t>(GamepadButton::Count)> gamepadButtons_{};
    std::array<float, static_cast<size_t>(GamepadAxis::Count)> gamepadAxes_{};
    Vector2 screenSize_{540, 960};
};

}  // namespace engine
