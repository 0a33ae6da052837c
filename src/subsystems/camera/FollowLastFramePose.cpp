#include "subsystems/camera/FollowLastFramePose.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

void FollowLastFramePose::Start() {
    engine::Transform* followed = target.Get();
    if (!followed) {
        SetEnabled(false);
        return;
    }
    rotationOffset = transform()->localRotation();
    transform()->SetParent(nullptr, true);
    // The first frame has no last frame to show: it shows the target as it is now, not the world origin.
    lastFramePos = followed->position();
    lastFrameRot = followed->rotation();
}

void FollowLastFramePose::Update() {
    transform()->SetPosition(lastFramePos);
    transform()->SetRotation(lastFrameRot * rotationOffset);
}

void FollowLastFramePose::LateUpdate() {
    engine::Transform* followed = target.Get();
    if (!followed) {
        engine::Destroy(gameObject());
        return;
    }
    lastFramePos = followed->position();
    lastFrameRot = followed->rotation();
}
