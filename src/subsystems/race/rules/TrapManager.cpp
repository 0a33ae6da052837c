/*
 * Plays the trap's closing and opening, then retires it in one of two ways chosen by keptForReuse.
 * For a kept trap, EndTrap schedules PutAway, and both PutAway and Reuse cancel that call and the
 * running tween first, so that neither carries over into the next throw.
 */
#include "subsystems/race/rules/TrapManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/tween/Tween.h"

namespace {
constexpr float kRemoveAfterOpen = 1.0f;  // seconds
constexpr const char* kPutAway = "PutAway";
}  // namespace

void TrapManager::StartTrap() {
    if (engine::Animator* a = animator.Get()) a->SetTrigger("close");
    if (engine::ParticleSystem* p = fx.Get()) p->Play();
}

void TrapManager::EndTrap() {
    if (engine::Animator* a = animator.Get()) a->SetTrigger("open");
    if (keptForReuse)
        Invoke(kPutAway, kRemoveAfterOpen, &TrapManager::PutAway);
    else
        scene()->Destroy(gameObject(), kRemoveAfterOpen);
}

void TrapManager::OnLevelLoad() {
    if (keptForReuse)
        PutAway();
    else
        scene()->Destroy(gameObject());
}

void TrapManager::PutAway() {
    CancelInvoke(kPutAway);
    // A throw or a move still under way would carry on moving the hidden trap.
    engine::Tween::Kill(transform());
    gameObject()->SetActive(false);
}

void TrapManager::Reuse() {
    // A trap thrown again within the second after opening would otherwise be hidden in mid-throw
    // by the pending call.
    CancelInvoke(kPutAway);
    engine::Tween::Kill(transform());
    gameObject()->SetActive(true);
    if (engine::Animator* a = animator.Get()) {
        // A trigger left set could start its transition as soon as the default state plays.
        a->ResetTrigger("close");
        a->ResetTrigger("open");
        if (const engine::AnimatorController* c = a->runtimeAnimatorController(); c && !c->states.empty())
            a->Play(c->states[static_cast<size_t>(c->defaultState)].name);
    }
    if (engine::ParticleSystem* p = fx.Get()) {
        p->Stop();
        p->Clear();
    }
}
