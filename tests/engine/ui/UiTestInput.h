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
        frame.pointerPosition = position;
        frame.screenSize = screen;
    }

    bool held = false;
    Vector2 position{0, 0};
    Vector2 screen{1080, 1920};
};

// One frame with the pointer at `p`, held or not.
inline void Frame(Engine& engine, ScriptedPointer& pointer, Vector2 p, bool held) {
    pointer.position = p;
    pointer.held = held;
    engine.Tick(1 / 60.f);
}

}  // namespace engine::test
