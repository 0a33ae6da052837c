#pragma once
// A pointer the interface tests move by hand, one frame at a time.
#include "engine/core/Engine.h"
#include "engine/input/Input.h"

namespace engine::test {

class ScriptedPointer final : public InputBackend {
public:
    ScriptedPointer() { Input::SetBackend(this); }
    ~ScriptedPointer() override { Input::SetBackend(nullptr); }
    ScriptedPointer(const ScriptedPointer&) = delete;
    ScriptedPointer& operator=(const ScriptedPointer&) = delete;

    void Poll(InputFrame& frame) override {
        frame.pointerHeld = held;
        frame.pointerPresses = (held && !reportedHeld_) || tapped ? 1 : 0;
        frame.pointerReleases = (!held && reportedHeld_) || tapped ? 1 : 0;
        frame.pointerPosition = position;
        frame.screenSize = screen;
        reportedHeld_ = held;
        tapped = false;
    }

    bool held = false;
    // One press and one release inside the coming frame: a tap shorter than a frame when not held, a release and
    // a new press when held.
    bool tapped = false;
    Vector2 position{0, 0};
    Vector2 screen{1080, 1920};

private:
    bool reportedHeld_ = false;
};

// One frame with the pointer at `p`, held or not, with a press and a release inside it when `tapped`.
inline void Frame(Engine& engine, ScriptedPointer& pointer, Vector2 p, bool held, bool tapped = false) {
    pointer.position = p;
    pointer.held = held;
    pointer.tapped = tapped;
    engine.Tick(1 / 60.f);
}

}  // namespace engine::test
