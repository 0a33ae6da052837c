#include "subsystems/camera/LookAtTargetObject.h"

#include "subsystems/camera/LookAtCamera.h"
#include "engine/core/Transform.h"

void LookAtTargetObject::LateUpdate() {
    engine::GameObject* object = target.Value().Get();
    if (!object) return;
    RepairWorldUp(worldUp);
    FacePoint(*transform(), object->transform()->position(), worldUp);
    transform()->SetRotation(transform()->rotation() * engine::EulerToQuaternion(postRotation));
}
