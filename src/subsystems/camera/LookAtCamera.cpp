/*
 * Faces the object to the main camera, then multiplies further turns on the right, so they act in
 * the frame of the new facing. LookAtTargetObject uses the same two helper functions.
 */
#include "subsystems/camera/LookAtCamera.h"

#include "engine/core/Transform.h"
#include "engine/render/Camera.h"

void RepairWorldUp(engine::Vector3& worldUp) {
    if (glm::dot(worldUp, worldUp) == 0) worldUp = engine::Vec3::up;
}

void FacePoint(engine::Transform& transform, engine::Vector3 point, engine::Vector3 worldUp) {
    const engine::Vector3 towards = point - transform.position();
    // The length is squared, so the cut-off is a distance of 1e-6 units.
    if (glm::dot(towards, towards) < 1e-12f) return;
    transform.SetRotation(engine::LookRotation(towards, worldUp));
}

void LookAtCamera::Start() { _original = transform()->rotation(); }

void LookAtCamera::LateUpdate() {
    engine::Camera* camera = engine::Camera::main();
    if (!camera) return;
    RepairWorldUp(worldUp);
    FacePoint(*transform(), camera->transform()->position(), worldUp);
    if (KeepOriginalRotation) transform()->SetRotation(transform()->rotation() * _original);
    transform()->SetRotation(transform()->rotation() * engine::EulerToQuaternion(additionalRotation));
}
