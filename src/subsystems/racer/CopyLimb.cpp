/*
 * Remembers the bone's starting rotation and feeds the joint its difference from the current one.
 */
#include "subsystems/racer/CopyLimb.h"
#include "engine/core/GameObject.h"

void CopyLimb::Start() {
    m_ConfigurableJoint = GetComponent<engine::ConfigurableJoint>();
    if (const engine::Transform* target = targetLimb.Get()) targetInitialRotation = target->localRotation();
}

void CopyLimb::FixedUpdate() {
    engine::ConfigurableJoint* joint = m_ConfigurableJoint.Get();
    if (!joint || !targetLimb) return;
    joint->targetRotation = copyRotation();
}

engine::Quaternion CopyLimb::copyRotation() const {
    // Gives the turn from the current pose back to the start: a bone that began at 30 degrees and
    // is now at 50 about the same axis yields -20.
    return glm::inverse(targetLimb->localRotation()) * targetInitialRotation;
}
