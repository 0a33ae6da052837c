#pragma once
// On the trap thrown after a target hit: closes on a caught racer and opens again at its release.
//
// A trap either goes away for good once it has opened (and at the next level load), or, when a pool keeps it
// (`keptForReuse`), is put away hidden instead and thrown again later, so that a race makes no objects for traps.
#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/render/ParticleSystem.h"

class TrapManager : public engine::Component {
public:
    // With the triggers "close" and "open".
    engine::Ref<engine::Animator> animator;
    // Played when the trap closes.
    engine::Ref<engine::ParticleSystem> fx;
    bool keptForReuse = false;

    void StartTrap();
    // Opens; one second later the trap object is destroyed, or put away when kept for reuse.
    void EndTrap();
    // No trap outlives its level.
    void OnLevelLoad();

    // Shown again for another throw, as a fresh copy would start: open, no trigger pending, no effect playing.
    void Reuse();
    // Hidden until reused.
    void PutAway();
    bool isPutAway() const { return !gameObject()->activeSelf(); }
};
