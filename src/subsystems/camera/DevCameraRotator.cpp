/*
 * Turns the object a little each frame, scaled by frame time so the speed stays the same at
 * different frame rates.
 */
#include "subsystems/camera/DevCameraRotator.h"

#include "engine/core/Transform.h"
#include "engine/time/Time.h"

namespace {
constexpr float kDegreesPerSecond = 120;
}  // namespace

void DevCameraRotator::Update() {
    const engine::Quaternion turn =
        glm::angleAxis(glm::radians(kDegreesPerSecond * engine::Time::deltaTime()), engine::Vec3::up);
    transform()->SetRotation(transform()->rotation() * turn);
}
