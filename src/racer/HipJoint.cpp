/*
 * Relays the hip's physics callbacks to components found among its parents. Collisions go to the
 * ragdoll, the sensor and the effects, in that order; triggers go to the sensor alone.
 */
#include "racer/HipJoint.h"

#include "engine/physics/PhysicsTypes.h"
#include "feedback/FXManager.h"
#include "race/rules/PlayerSensor.h"
#include "racer/RagdollManager.h"

void HipJoint::OnCollisionEnter(const engine::Collision& collision) {
    if (auto* body = GetComponentInParent<RagdollManager>()) body->OnHipCollisionEnter(collision);
    if (auto* sensor = GetComponentInParent<PlayerSensor>()) sensor->OnContactBegin(collision);
    if (auto* effects = GetComponentInParent<FXManager>()) effects->OnContactBegin(collision);
}

void HipJoint::OnTriggerEnter(engine::Collider& collider) {
    if (auto* sensor = GetComponentInParent<PlayerSensor>()) sensor->OnEnterVolume(collider);
}
