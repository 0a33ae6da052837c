#pragma once
// Turns the primary pointer's motion into a smoothed per-frame displacement and publishes it every frame in the
// game-wide `inputDirection`. The value is a finger speed in screen fractions per frame (not an offset from where
// the drag began): it follows the finger while dragging, decays while the finger rests, and is zero after release.
//
// The movement axes (the arrow keys and A/D/W/S, the d-pad, the left stick) drag too, while the player's press is
// held (PlayerPress: the pointer, Space or the gamepad's A): an axis pushed all the way moves like a finger sliding
// at `keyDragSpeed` screens per second of game time, through the same smoothing, so that the keys turn the racer
// and set its power as a drag does. The pointer's motion counts only while the pointer itself is down.
#include <vector>

#include "common/channels/SharedVariable.h"
#include "engine/core/Component.h"
#include "engine/physics/LayerMask.h"
#include "engine/ui/EventSystem.h"

class InputManager : public engine::Component {
public:
    static constexpr float kSmoothing = 0.15f;  // share of the newest raw displacement taken in each frame

    engine::LayerMask UILayer{10};                 // interface elements, for IsTappingAUIElement
    Korvane::FloatVariable* snappiness = nullptr;  // scene data; not read
    Korvane::Vector2Variable* inputDirection = nullptr;
    Korvane::FloatVariable* deltaYMin = nullptr;   // scene data; not read
    Korvane::FloatVariable* keyDragSpeed = nullptr;  // screens per second of a full axis; none: the axes do nothing

    void Update() override;

    // True when an interface element under the pointer lies on UILayer's layer. Nothing in the game calls it: the
    // interface claims the presses that begin on it (engine::Input::SetPressClaim), so those never reach the aiming.
    bool IsTappingAUIElement();

    engine::Vector2 published() const { return mouseOrigin; }

private:
    // The axes' share of this frame's displacement, in screen fractions.
    engine::Vector2 AxesDisplacement() const;

    engine::Vector3 _initialMousePosition{0, 0, 0};  // not used
    float _lastDeltaX = 0;                           // not used
    float _lastDeltaY = 0;                           // not used
    engine::Vector2 lastPosition{0, 0};  // px, the pointer in the previous processed frame
    engine::Vector2 mouseOrigin{0, 0};   // the published displacement; zero while no drag runs
    engine::Vector2 lastDeltaX{0, 0};    // the running smoothed displacement (both axes)
    std::vector<engine::RaycastResult> uiHits_;  // reused by the interface hit test
};
