#pragma once
// A key or button whose press survives both of its edges landing between two frames: pressed and released
// before the frame reads it, it still shows held for that one frame and released in the next.
namespace engine {

struct LatchedButton {
    bool held = false;
    bool pressedSinceReport = false;
    bool releasePending = false;

    void Press() {
        held = true;
        pressedSinceReport = true;
        releasePending = false;
    }
    void Release() {
        if (!held) return;
        // Pressed since the last report: let that frame see it held, release it in the next one.
        if (pressedSinceReport) releasePending = true;
        else held = false;
    }
    void Set(bool down) { down ? Press() : Release(); }
    // The value for this frame; applies a pending release afterwards.
    bool Report() {
        const bool value = held;
        if (releasePending) held = false;
        releasePending = false;
        pressedSinceReport = false;
        return value;
    }
};

}  // namespace engine
