#pragma once
// On the trap thrown after a target hit: closes on a caught racer and opens again at its release.
#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/render/ParticleSystem.h"

class TrapManager : public engine::Component {
public:
    // With the triggers "close" and "open".
    engine::Ref<engine::Animator> animator;
    // Played when the trap closes.
    engine::Ref<engine::ParticleSystem> fx;

    void StartTrap();
    // Opens, and the trap object is destroyed one second later.
    void EndTrap();
    // No trap outlives its level.
    void OnLevelLoad();
};
