/*
 * Carries one move of the capsule from launch to handover with two flags. A launch sets launched_,
 * the first touch of a tile, ground or turn sets waitUntilStop_, and Update then waits for the
 * speed to fall to restSpeed before it clears both and schedules HandOver, which tells the
 * PlayerManager. FixedUpdate keeps the capsule upright whichever stage the move is in.
 */
#include "game/racer/StandInBody.h"

#include <cmath>

#include "aiming/Projectile.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "race/rules/PlayerManager.h"

namespace {
constexpr float kUprightTolerance = 0.9998f;  // cosine of about one degree of tilt
}  // namespace

void StandInBody::Launch(engine::Vector3 velocity) {
    if (auto* body = GetComponent<engine::Rigidbody>()) body->SetVelocity(velocity);
    launched_ = true;
    // A relaunch while still sliding has to wait for a new touch.
    waitUntilStop_ = false;
}

void StandInBody::StartProject() {
    if (auto* projectile = GetComponent<Projectile>()) projectile->StartProject();
    launched_ = true;
    waitUntilStop_ = false;
}

void StandInBody::OnCollisionEnter(const engine::Collision& collision) {
    if (!launched_ || waitUntilStop_) return;
    const engine::GameObject* other = collision.collider ? collision.collider->gameObject() : collision.gameObject;
    if (other && (other->CompareTag("Tile") || other->CompareTag("Ground") || other->CompareTag("Turn")))
        waitUntilStop_ = true;
}

void StandInBody::FixedUpdate() {
    // A capsule would topple; the stand-in only ever turns about the vertical.
    engine::Transform* t = transform();
    if (glm::dot(t->up(), engine::Vec3::up) >= kUprightTolerance) return;
    const engine::Vector3 forward = t->forward();
    engine::Vector3 flat{forward.x, 0.0f, forward.z};
    // Looking straight up or down leaves no heading, and normalizing a zero vector would give NaN.
    if (glm::length(flat) < 1e-4f) flat = engine::Vec3::forward;
    t->SetRotation(engine::LookRotation(glm::normalize(flat)));
    // Leftover spin would tip the capsule again at the next step.
    if (auto* body = GetComponent<engine::Rigidbody>()) body->SetAngularVelocity(engine::Vec3::zero);
}

void StandInBody::Update() {
    if (!waitUntilStop_) return;
    const auto* body = GetComponent<engine::Rigidbody>();
    // Without a Rigidbody the body counts as at rest.
    if (body && glm::length(body->velocity()) > restSpeed) return;
    waitUntilStop_ = false;
    launched_ = false;
    Invoke("HandOver", standUpDelay, &StandInBody::HandOver);
}

void StandInBody::HandOver() {
    if (auto* manager = GetComponentInParent<PlayerManager>()) manager->PlayerStopped();
}
