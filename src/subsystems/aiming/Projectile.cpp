/*
 * Awake caches the rigid body; StartProject replaces its velocity and adds nothing.
 */
#include "subsystems/aiming/Projectile.h"
#include "engine/core/GameObject.h"

void Projectile::Awake() { rb = GetComponent<engine::Rigidbody>(); }

void Projectile::StartProject() {
    if (!rb) return;
    rb->SetVelocity(initialVelocity.Value() * multiplayer);
}
