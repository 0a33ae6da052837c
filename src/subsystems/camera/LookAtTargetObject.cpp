/*
 * Reads the target afresh each LateUpdate, so a swapped object is faced at once; postRotation is
 * applied after the facing, in its frame.
 */
#include "subsystems/camera/LookAtTargetObject.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "subsystems/camera/LookAtCamera.h"

void LookAtTargetObject::LateUpdate() {
    engine::GameObject* object = target.Value().Get();
    if (!object) return;
    RepairWorldUp(worldUp);
    FacePoint(*transform(), object->transform()->position(), worldUp);
    transform()->SetRotation(transform()->rotation() * engine::EulerToQuaternion(postRotation));
}
