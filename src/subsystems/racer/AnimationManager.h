#pragma once
// The racer's front for its animation triggers; it also fires "land" when a jump ends on the track.
#include "engine/anim/Animator.h"
#include "engine/core/Component.h"

class AnimationManager : public engine::Component {
public:
    engine::Ref<engine::Animator> animator;

    void StartCharge();
    void Idle();
    void Jump();
    void Walk();
    void Injured();
    void Cheer();
    void SitDown();

    // A contact that begins on this object with a tile or plain ground ends a jump.
    void OnCollisionEnter(const engine::Collision& collision) override;

    bool isJumping() const { return isJumping_; }

private:
    void Fire(const char* trigger);

    bool isJumping_ = false;
};
