#pragma once
// A small keyboard walking controller for a ragdoll: the movement axes push the hip body along the ground plane and
// drive the animation's "Walk" flag. Not used by the race; kept for trying a ragdoll out.
#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/physics/Rigidbody.h"

class CharacterController1 : public engine::Component {
public:
    // Scene data.
    void SetSpeed(float value) { speed = value; }
    void SetHip(engine::Rigidbody* body) { hip = body; }
    void SetTargetAnimator(engine::Animator* animator) { targetAnimator = animator; }

    void Update() override;

private:
    float speed = 5;  // N per unit of input
    engine::Ref<engine::Rigidbody> hip;
    engine::Ref<engine::Animator> targetAnimator;
    bool walk = false;  // input pushed the body this frame
};
