#pragma once
// Shows another object's pose one frame late: at start the object leaves its parent (keeping its world pose and
// its local rotation as an offset), then each frame takes the pose the target had at the end of the last frame.
// It removes its own object once the target is gone.
#include "engine/core/Component.h"
#include "engine/math/Math.h"

class FollowLastFramePose : public engine::Component {
public:
    engine::Ref<engine::Transform> target;

    void Start() override;
    void Update() override;
    void LateUpdate() override;

private:
    engine::Quaternion rotationOffset{1, 0, 0, 0};
    engine::Vector3 lastFramePos{0, 0, 0};
    engine::Quaternion lastFrameRot{1, 0, 0, 0};
};
