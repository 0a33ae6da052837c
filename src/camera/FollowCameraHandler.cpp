/*
 * OnStartAim and StopAim switch the flag that gates Update. While it is set, Update takes a fresh
 * yaw from the direction to the aim point and puts the other two world angles back as read.
 */
#include "camera/FollowCameraHandler.h"

#include "engine/core/Transform.h"

using engine::Vector3;

void FollowCameraHandler::OnStartAim() { startFollowAim = true; }

void FollowCameraHandler::StopAim() {
    startFollowAim = false;
    const Vector3 euler = transform()->eulerAngles();
    transform()->SetLocalEulerAngles({euler.x, 0, euler.z});
    // Zero is the aim point's place relative to its parent.
    if (aimTransform) aimTransform->SetLocalPosition({0, 0, 0});
}

void FollowCameraHandler::Update() {
    if (!startFollowAim || !aimTransform) return;
    const Vector3 towards = aimTransform->position() - transform()->position();
    if (glm::dot(towards, towards) < 1e-12f) return;  // on top of the aim point there is no direction to face
    const float yaw = engine::QuaternionToEuler(engine::LookRotation(towards, engine::Vec3::up)).y;
    const Vector3 euler = transform()->eulerAngles();
    transform()->SetEulerAngles({euler.x, yaw, euler.z});
}
