/*
 * Passes named triggers to the animator and uses isJumping_ to pair a jump or run with one
 * landing.
 */
#include "subsystems/racer/AnimationManager.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsTypes.h"

void AnimationManager::Fire(const char* trigger) {
    if (engine::Animator* a = animator.Get()) a->SetTrigger(trigger);
}

void AnimationManager::StartCharge() { Fire("charge"); }
void AnimationManager::Idle() { Fire("idle"); }
void AnimationManager::Injured() { Fire("injured"); }
void AnimationManager::Cheer() { Fire("cheer"); }
void AnimationManager::SitDown() { Fire("sitDown"); }

void AnimationManager::Jump() {
    Fire("jump");
    isJumping_ = true;
}

void AnimationManager::Walk() {
    Fire("run");
    // A run arms the landing too, so the next tile or ground contact fires "land".
    isJumping_ = true;
}

void AnimationManager::OnCollisionEnter(const engine::Collision& collision) {
    if (!isJumping_) return;
    // The tag sits on the object of the collider that was touched (a tile's slab, a ground piece's mesh).
    const engine::GameObject* other = collision.collider ? collision.collider->gameObject() : collision.gameObject;
    if (!other || !(other->CompareTag("Tile") || other->CompareTag("Ground"))) return;
    Fire("land");
    // Cleared so that further tiles touched after the landing do not fire it again until the next
    // jump or run.
    isJumping_ = false;
}
