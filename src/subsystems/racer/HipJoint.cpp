/*
 * Fans the hip's physics callbacks out to its receivers, which are looked up afresh at every
 * event; no pointer is kept, so a receiver may come or go between events without leaving a stale
 * one here.
 */
#include "subsystems/racer/HipJoint.h"

#include "engine/physics/PhysicsTypes.h"
#include "subsystems/feedback/FXManager.h"
#include "subsystems/racer/RacerListeners.h"
#include "subsystems/racer/RagdollManager.h"

void HipJoint::OnCollisionEnter(const engine::Collision& collision) {
    if (auto* body = GetComponentInParent<RagdollManager>()) body->OnHipCollisionEnter(collision);
    if (auto* sensor = GetComponentInParent<HipContactListener>()) sensor->OnContactBegin(collision);
    if (auto* effects = GetComponentInParent<FXManager>()) effects->OnContactBegin(collision);
}

void HipJoint::OnTriggerEnter(engine::Collider& collider) {
    if (auto* sensor = GetComponentInParent<HipContactListener>()) sensor->OnEnterVolume(collider);
}
