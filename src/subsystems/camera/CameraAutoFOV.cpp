/*
 * Adjusts the main camera's vertical field of view once, in Awake, and leaves it alone without a
 * camera or a usable aspect ratio.
 */
#include "subsystems/camera/CameraAutoFOV.h"

#include <cmath>

#include "engine/log/Log.h"
#include "engine/render/Camera.h"

float FitVerticalFieldOfView(float referenceVertical, float referenceAspect, float aspect) {
    // Half-angle tangents scale with the aspect ratio, the angles do not: 60 degrees at 0.5625
    // becomes about 66 at 0.5.
    const float horizontal = 2 * std::atan(std::tan(glm::radians(referenceVertical) / 2) * referenceAspect);
    return glm::degrees(2 * std::atan(std::tan(horizontal / 2) / aspect));
}

void CameraAutoFOV::Awake() {
    engine::Camera* camera = engine::Camera::main();
    if (!camera) return;
    const float aspect = camera->aspect();
    if (!(aspect > 0) || !std::isfinite(aspect)) {
        engine::Log::Warning("CameraAutoFOV: the main camera's aspect ratio {} is not usable; field of view kept",
                             aspect);
        return;
    }
    camera->fieldOfView = FitVerticalFieldOfView(referenceVerticalFOV, referenceAspectRatio, aspect);
}
