#include "engine/input/Input.h"

#include <utility>

namespace engine {

void Input::BeginFrame() {
    std::swap(previous_, current_);
    // Carry the previous frame over (a back end may only report changes), then let it fill the new one.
    current_.pointerHeld = previous_.pointerHeld;
    current_.pointerPosition = previous_.pointerPosition;
    current_.pointerPresses = current_.pointerReleases = 0;
    current_.touches.clear();
    for (int k = 0; k < static_cast<int>(KeyCode::Count); ++k) current_.keys[k] = previous_.keys[k];
    current_.screenSize = previous_.screenSize;
    if (backend_) backend_->Poll(current_);
    // The claim holds through the release frame (its up edge is the interface's too) and ends with the next press.
    // A release in the frame of a new press ends the earlier press when one was held, else the new one (a tap).
    const bool heldBefore = previous_.pointerHeld;
    const bool earlierClaimed = pressClaimed_;
    if (GetRawButtonDown()) pressClaimed_ = pressClaim_ && pressClaim_(current_.pointerPosition);
    releaseClaimed_ = heldBefore ? earlierClaimed : pressClaimed_;
}

void Input::Reset() {
    current_ = InputFrame{};
    previous_ = InputFrame{};
    // Room for every finger a phone tracks, so that a touch never allocates in a frame.
    constexpr size_t kFingers = 10;
    current_.touches.reserve(kFingers);
    previous_.touches.reserve(kFingers);
    pressClaimed_ = releaseClaimed_ = false;
}

float Input::GetAxisRaw(std::string_view axis) {
    float v = 0;
    if (axis == "Horizontal") {
        if (GetKey(KeyCode::Right) || GetKey(KeyCode::D)) v += 1;
        if (GetKey(KeyCode::Left) || GetKey(KeyCode::A)) v -= 1;
    } else if (axis == "Vertical") {
        if (GetKey(KeyCode::Up) || GetKey(KeyCode::W)) v += 1;
        if (GetKey(KeyCode::Down) || GetKey(KeyCode::S)) v -= 1;
    }
    return v;
}

}  // namespace engine
