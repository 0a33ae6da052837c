/*
 * Passes the foot's collisions up to the RagdollManager among its parents, if any.
 */
#include "racer/FootLanding.h"

#include "racer/RagdollManager.h"

void FootLanding::OnCollisionEnter(const engine::Collision& collision) {
    if (auto* body = GetComponentInParent<RagdollManager>()) body->OnFootCollisionEnter(collision);
}
