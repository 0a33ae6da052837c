/*
 * Drives a trap's close and open animations and destroys its object, after a delay on release or
 * without one at level load.
 */
#include "race/rules/TrapManager.h"

#include "engine/core/Scene.h"

namespace {
constexpr float kRemoveAfterOpen = 1.0f;  // seconds
}  // namespace

void TrapManager::StartTrap() {
    if (engine::Animator* a = animator.Get()) a->SetTrigger("close");
    if (engine::ParticleSystem* p = fx.Get()) p->Play();
}

// The delay leaves time for the opening to show.
void TrapManager::EndTrap() {
    if (engine::Animator* a = animator.Get()) a->SetTrigger("open");
    scene()->Destroy(gameObject(), kRemoveAfterOpen);
}

void TrapManager::OnLevelLoad() { scene()->Destroy(gameObject()); }
