/*
 * Mixes two camera states part by part, keeping raw pose and correction apart.
 */
#include "engine/vcam/CameraState.h"

#include <glm/gtx/compatibility.hpp>

namespace engine {

CameraState BlendStates(const CameraState& from, const CameraState& to, float t) {
    CameraState out;
    out.rawPosition = glm::mix(from.rawPosition, to.rawPosition, t);
    out.rawOrientation = glm::slerp(from.rawOrientation, to.rawOrientation, t);
    out.positionCorrection = glm::mix(from.positionCorrection, to.positionCorrection, t);
    out.orientationCorrection = glm::slerp(from.orientationCorrection, to.orientationCorrection, t);
    // Zero borrows the other side's value: 0 and 60 give 60 throughout instead of a zoom up from
    // 0, and two zeros stay 0.
    const float a = from.fieldOfView > 0 ? from.fieldOfView : to.fieldOfView;
    const float b = to.fieldOfView > 0 ? to.fieldOfView : from.fieldOfView;
    out.fieldOfView = a + (b - a) * t;
    return out;
}

}  // namespace engine
