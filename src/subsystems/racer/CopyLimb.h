#pragma once
// On a ragdoll limb with a configurable joint: every physics step while switched on, drives the joint towards the
// pose of the matching bone of the animated skeleton, so that the ragdoll follows the animation while it stands.
// Switched off, it leaves the joint's target rotation as it last set it (the racer body does this for a flight).
#include "engine/core/Component.h"
#include "engine/core/Transform.h"
#include "engine/math/Math.h"
#include "engine/physics/ConfigurableJoint.h"

class CopyLimb : public engine::Component {
public:
    // Scene data: the matching bone of the animated skeleton.
    void SetTargetLimb(engine::Transform* limb) { targetLimb = limb; }

    void Start() override;
    void FixedUpdate() override;

private:
    engine::Quaternion copyRotation() const;

    engine::Ref<engine::Transform> targetLimb;
    engine::Ref<engine::ConfigurableJoint> m_ConfigurableJoint;
    engine::Quaternion targetInitialRotation{1, 0, 0, 0};
};
