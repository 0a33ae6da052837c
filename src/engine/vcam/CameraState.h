#pragma once
// What one virtual camera wants the real camera to be this frame, built up stage by stage.
#include "engine/math/Math.h"

namespace engine {

// The stages of a virtual camera's pipeline, in the order they run each frame.
enum class CameraStage : unsigned char {
    Body,      // places the camera (follow target)
    Aim,       // turns it (look-at target)
    Noise,     // adds the shake of the noise channel
    Finalize,  // last chance to adjust the state
};

struct CameraState {
    Vector3 rawPosition{0, 0, 0};
    Quaternion rawOrientation{1, 0, 0, 0};
    // Added on top of the raw pose (noise writes here), so damping never sees the shake.
    Vector3 positionCorrection{0, 0, 0};
    Quaternion orientationCorrection{1, 0, 0, 0};
    float fieldOfView = 0;  // vertical degrees; 0 leaves the real camera's field of view alone

    Vector3 finalPosition() const { return rawPosition + positionCorrection; }
    Quaternion finalOrientation() const { return rawOrientation * orientationCorrection; }
};

// The state part of the way from `from` to `to` (t in [0, 1]); a zero field of view on one side takes the other's.
CameraState BlendStates(const CameraState& from, const CameraState& to, float t);

}  // namespace engine
