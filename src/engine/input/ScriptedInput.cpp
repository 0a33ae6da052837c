/*
 * Turns calls made by a test into the frame state that Input reads. The pointer, touch, key and
 * gamepad setters change stored state at once, but nothing reaches Input until Poll copies it out.
 * Poll takes at most one step off the queue, runs it through those same setters, then snapshots
 * everything, so scripted and direct calls obey the same rules. Taking the snapshot also consumes
 * it: press counts go back to zero, latched buttons apply their pending releases, and touches
 * shown as ended are dropped.
 */
#include "engine/input/ScriptedInput.h"

#include <algorithm>

namespace engine {

// Input keeps a raw pointer to its back end, which would dangle after this object is gone. The
// comparison leaves a different back end, installed later, in place.
ScriptedInput::~ScriptedInput() {
    if (Input::backend() == this) Input::SetBackend(nullptr);
}

// Counts changes, not calls: pressing while already held adds nothing. Press, release, press
// between two frames gives presses 2, releases 1 and held true.
void ScriptedInput::SetHeld(bool held) {
    if (held_ == held) return;
    held_ = held;
    if (held) ++presses_;
    else ++releases_;
}

void ScriptedInput::Press(Vector2 position) {
    SetHeld(true);
    pointerPosition_ = position;
    if (pointerIsTouch_) TouchDown(kPointerFingerId, position);
}

// Works with the pointer up as well: the position then moves as a mouse would, and TouchMove finds
// no live finger to change.
void ScriptedInput::MoveTo(Vector2 position) {
    pointerPosition_ = position;
    if (pointerIsTouch_) TouchMove(kPointerFingerId, position);
}

void ScriptedInput::Release() {
    SetHeld(false);
    if (pointerIsTouch_) TouchUp(kPointerFingerId);
}

// At most one entry per id is live, because TouchDown adds a new one when this finds none. An id
// can have two entries for a while: one waiting to show its end, and its successor.
ScriptedInput::Finger* ScriptedInput::FindLiveFinger(int fingerId) {
    for (Finger& finger : fingers_)
        if (finger.id == fingerId && finger.ending == Ending::None) return &finger;
    return nullptr;
}

void ScriptedInput::TouchDown(int fingerId, Vector2 position) {
    if (Finger* live = FindLiveFinger(fingerId)) {
        live->position = position;  // already down: a second down is a move
        return;
    }
    // A lifted finger that no frame has seen is revived instead of duplicated. One already
    // reported is skipped here, since its end must still be shown, and the new touch gets its own
    // entry behind it.
    for (Finger& finger : fingers_) {
        if (finger.id == fingerId && !finger.reported) {
            // Down, up and down again before any frame saw it: one touch that began here.
            finger.ending = Ending::None;
            finger.position = position;
            return;
        }
    }
    fingers_.push_back({fingerId, position, position, false, Ending::None, false});
}

void ScriptedInput::TouchMove(int fingerId, Vector2 position) {
    if (Finger* finger = FindLiveFinger(fingerId)) finger->position = position;
}

void ScriptedInput::TouchUp(int fingerId) {
    if (Finger* finger = FindLiveFinger(fingerId)) finger->ending = Ending::Up;
}

void ScriptedInput::TouchCancel(int fingerId) {
    if (Finger* finger = FindLiveFinger(fingerId)) finger->ending = Ending::Cancel;
}

// None is refused so that its slot never reads as held, and the bound keeps Count out of the
// array.
void ScriptedInput::SetKey(KeyCode key, bool down) {
    const auto index = static_cast<size_t>(key);
    if (key != KeyCode::None && index < keys_.size()) keys_[index].Set(down);
}

void ScriptedInput::SetGamepadConnected(bool connected) {
    gamepadConnected_ = connected;
    if (connected) return;
    for (LatchedButton& button : gamepadButtons_) button.Release();
    gamepadAxes_.fill(0);
}

// Even a release plugs the pad in, since the flag is set whichever way the button goes.
void ScriptedInput::SetGamepadButton(GamepadButton button, bool down) {
    const auto index = static_cast<size_t>(button);
    if (button == GamepadButton::None || index >= gamepadButtons_.size()) return;
    gamepadConnected_ = true;
    gamepadButtons_[index].Set(down);
}

void ScriptedInput::SetGamepadAxis(GamepadAxis axis, float value) {
    const auto index = static_cast<size_t>(axis);
    if (index >= gamepadAxes_.size()) return;
    gamepadConnected_ = true;
    gamepadAxes_[index] = value;
}

void ScriptedInput::QueueFrame(Step step) { steps_.push_back(std::move(step)); }

// An empty step uses up a frame without changing anything; Poll tests for it before calling.
void ScriptedInput::QueueIdleFrames(int count) {
    for (int i = 0; i < count; ++i) steps_.push_back(nullptr);
}

void ScriptedInput::QueueTap(Vector2 position, int heldFrames) {
    if (heldFrames <= 0) {
        QueueFrame([position](ScriptedInput& input) {
            input.Press(position);
            input.Release();
        });
        return;
    }
    // With heldFrames 3 this queues the press, two idle frames and the release: three frames held,
    // the fourth showing the release.
    QueueFrame([position](ScriptedInput& input) { input.Press(position); });
    QueueIdleFrames(heldFrames - 1);
    QueueFrame([](ScriptedInput& input) { input.Release(); });
}

void ScriptedInput::QueueDrag(Vector2 from, Vector2 to, int moveFrames) {
    QueueFrame([from](ScriptedInput& input) { input.Press(from); });
    for (int k = 1; k <= moveFrames; ++k) {
        const float t = static_cast<float>(k) / static_cast<float>(moveFrames);
        // The last step uses `to` itself, so rounding in the interpolation cannot leave the drag
        // slightly off its end. From x 100 to 400 in 3 frames, the points are 200, 300 and 400.
        // With moveFrames 0 the loop is skipped, and the release comes where the press was.
        const Vector2 point = k == moveFrames ? to : from + (to - from) * t;
        QueueFrame([point](ScriptedInput& input) { input.MoveTo(point); });
    }
    QueueFrame([](ScriptedInput& input) { input.Release(); });
}

void ScriptedInput::ReportFingers(InputFrame& frame) {
    for (size_t i = 0; i < fingers_.size(); ++i) {
        Finger& finger = fingers_[i];
        // A finger put down again waits until the frame that shows its previous touch ending has passed.
        const auto earlier = fingers_.begin() + static_cast<std::ptrdiff_t>(i);
        if (std::any_of(fingers_.begin(), earlier, [&](const Finger& f) { return f.id == finger.id; })) continue;

        Touch touch;
        touch.fingerId = finger.id;
        touch.position = finger.position;
        touch.deltaPosition = finger.reported ? finger.position - finger.reportedPosition : Vector2{0, 0};
        // Began is tested before the ending, so a finger put down and lifted between two frames
        // still shows Began now and Ended in the next frame.
        if (!finger.reported) {
            touch.phase = TouchPhase::Began;
        } else if (finger.ending == Ending::Up) {
            touch.phase = TouchPhase::Ended;
        } else if (finger.ending == Ending::Cancel) {
            touch.phase = TouchPhase::Canceled;
        } else {
            touch.phase = touch.deltaPosition == Vector2{0, 0} ? TouchPhase::Stationary : TouchPhase::Moved;
        }
        frame.touches.push_back(touch);

        finger.endShown = touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled;
        finger.reported = true;
        finger.reportedPosition = finger.position;
    }
    // Erased after the loop, not inside it: the ended entry has to stay in the list to hold back a
    // successor with the same id, and removing it earlier would shift the indices being walked.
    std::erase_if(fingers_, [](const Finger& f) { return f.endShown; });
}

void ScriptedInput::Poll(InputFrame& frame) {
    if (!steps_.empty()) {
        // The step is moved out and popped before it runs, so it may itself queue more steps or
        // clear the queue without destroying the function being executed.
        Step step = std::move(steps_.front());
        steps_.pop_front();
        if (step) step(*this);
    }
    frame.pointerHeld = held_;
    frame.pointerPresses = presses_;
    frame.pointerReleases = releases_;
    presses_ = releases_ = 0;
    frame.pointerPosition = pointerPosition_;
    frame.touches.clear();
    ReportFingers(frame);
    for (size_t k = 0; k < keys_.size(); ++k) frame.keys[k] = keys_[k].Report();
    frame.gamepadConnected = gamepadConnected_;
    for (size_t b = 0; b < gamepadButtons_.size(); ++b) frame.gamepadButtons[b] = gamepadButtons_[b].Report();
    std::copy(gamepadAxes_.begin(), gamepadAxes_.end(), std::begin(frame.gamepadAxes));
    frame.screenSize = screenSize_;
}

}  // namespace engine
