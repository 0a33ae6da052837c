#pragma once
// Turns a marker or label to face the main camera after all frame updates, optionally keeping the rotation it
// started with and adding a fixed turn on top.
#include "engine/core/Component.h"
#include "engine/math/Math.h"

class LookAtCamera : public engine::Component {
public:
    engine::Vector3 worldUp{0, 1, 0};
    bool KeepOriginalRotation = false;
    engine::Vector3 additionalRotation{0, 0, 0};  // Euler angles, degrees

    void Start() override;
    void LateUpdate() override;

private:
    engine::Quaternion _original{1, 0, 0, 0};
};

// A zero up hint cannot steer a facing: it reads as world up (and is written back so, once).
void RepairWorldUp(engine::Vector3& worldUp);
// Turns `transform` so that its forward points at `point`, with `worldUp` as the up hint; a point on top of the
// object leaves the rotation as it was.
void FacePoint(engine::Transform& transform, engine::Vector3 point, engine::Vector3 worldUp);
