/*
 * Passes a foot's new contacts to the nearest RagdollManager at or above it.
 */
#include "subsystems/racer/FootLanding.h"

#include "subsystems/racer/RagdollManager.h"

void FootLanding::OnCollisionEnter(const engine::Collision& collision) {
    if (auto* body = GetComponentInParent<RagdollManager>()) body->OnFootCollisionEnter(collision);
}
