/*
 * Passes a body's settings, velocities and pushes on to Bullet, and holds them while the body is
 * out of a world. OnEnable joins the scene's PhysicsWorld and OnDisable leaves it; between the
 * two, state_ leads to the Bullet body. This code only reads state_; setting it is left to
 * PhysicsWorld, a friend. With state_ null, setters change just the stored fields and getters fall
 * back to those or to the transform. Velocity writes and pushes skip a kinematic body, and those
 * that reach Bullet end by waking it.
 */
#include "engine/physics/Rigidbody.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "engine/physics/PhysicsState.h"

namespace engine {

using namespace physics_detail;

namespace {
bool Finite(Vector3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
// Exact comparison on purpose: only a true zero push is dropped, and it returns before it could
// wake a sleeping body.
bool IsZero(Vector3 v) { return v.x == 0 && v.y == 0 && v.z == 0; }
}  // namespace

void Rigidbody::OnEnable() {
    world_ = &PhysicsWorld::Of(*scene());
    world_->AddBody(*this);
}

void Rigidbody::OnDisable() {
    if (world_) world_->RemoveBody(*this);
    world_ = nullptr;
}

void Rigidbody::SetMass(float mass) {
    // Written as a negated test so that NaN, for which each comparison is false, is refused too.
    if (!(mass > 0.0f) || !std::isfinite(mass)) {
        Log::Warning("Rigidbody on '{}': mass {} must be a positive number of kg; keeping {}", gameObject()->name, mass,
                     mass_);
        return;
    }
    mass_ = mass;
    // In place: leaving and rejoining Bullet would drop the body's contacts and start them again.
    if (state_ && !state_->kinematic) {
        // Inertia grows in proportion to mass, so the per-kilogram value is just scaled: 0.4 at 2
        // kg gives 0.8.
        state_->body->setMassProps(mass_, state_->unitInertia * mass_);
        // setMassProps changes only the local inertia; the world-space tensor that torques use
        // must be rebuilt from it.
        state_->body->updateInertiaTensor();
    }
}

namespace {
// Returns the value to store: the new one if it is finite and at least zero, else `keep`. NaN
// fails the first test and infinity the second, so -1 with 0.05 stored leaves 0.05.
float CheckedDrag(const Rigidbody& rb, const char* field, float value, float keep) {
    if (value >= 0.0f && std::isfinite(value)) return value;
    Log::Warning("Rigidbody on '{}': {} {} must be zero or more; keeping {}", rb.gameObject()->name, field, value, keep);
    return keep;
}
}  // namespace

void Rigidbody::SetDrag(float drag) { drag_ = CheckedDrag(*this, "drag", drag, drag_); }
void Rigidbody::SetAngularDrag(float drag) { angularDrag_ = CheckedDrag(*this, "angularDrag", drag, angularDrag_); }
void Rigidbody::SetMaxAngularVelocity(float limit) {
    maxAngularVelocity_ = CheckedDrag(*this, "maxAngularVelocity", limit, maxAngularVelocity_);
}

void Rigidbody::SetIsKinematic(bool kinematic) {
    if (kinematic == isKinematic_) return;
    // Stored before BodyChanged, so that the world finds the new value when it looks at this body.
    isKinematic_ = kinematic;
    if (world_) world_->BodyChanged(*this);
}

void Rigidbody::SetUseGravity(bool use) {
    if (use == useGravity_) return;
    useGravity_ = use;
    if (!state_) return;
    btRigidBody& body = *state_->body;
    if (use) {
        // Bullet's world skips bodies with this flag when it hands out gravity. Flag and gravity
        // vector change together: the vector acts from now on, and the flag decides whether a
        // later change of the world's gravity reaches the body.
        body.setFlags(body.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
        body.setGravity(ToBt(world_->gravity()));
    } else {
        body.setFlags(body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
        body.setGravity(btVector3(0, 0, 0));
    }
    // A sleeping body is not integrated, so without this it would hang in place after its gravity
    // changed.
    body.activate(true);
}

void Rigidbody::SetCollisionDetectionMode(CollisionDetectionMode mode) {
    if (mode == detection_) return;
    detection_ = mode;
    if (world_) world_->BodyChanged(*this);
}

Vector3 Rigidbody::velocity() const {
    if (!state_) return velocity_;
    // Bullet may leave a small velocity on a body it has put to sleep; report rest instead.
    // Kinematic bodies skip this test and report what Bullet holds.
    if (!state_->kinematic && !state_->body->isActive()) return Vector3(0.0f);
    return FromBt(state_->body->getLinearVelocity());
}

void Rigidbody::SetVelocity(Vector3 v) {
    if (!Finite(v)) {
        Log::Warning("Rigidbody on '{}': velocity is not finite; ignored", gameObject()->name);
        return;
    }
    velocity_ = v;
    if (!state_ || state_->kinematic) return;
    state_->body->setLinearVelocity(ToBt(v));
    state_->body->activate(true);
}

Vector3 Rigidbody::angularVelocity() const {
    if (!state_) return angularVelocity_;
    if (!state_->kinematic && !state_->body->isActive()) return Vector3(0.0f);
    return FromBt(state_->body->getAngularVelocity());
}

void Rigidbody::SetAngularVelocity(Vector3 w) {
    if (!Finite(w)) {
        Log::Warning("Rigidbody on '{}': angular velocity is not finite; ignored", gameObject()->name);
        return;
    }
    angularVelocity_ = w;
    if (!state_ || state_->kinematic) return;
    state_->body->setAngularVelocity(ToBt(w));
    state_->body->activate(true);
}

Vector3 Rigidbody::GetPointVelocity(Vector3 worldPoint) const {
    const Vector3 w = angularVelocity();
    // Linear velocity plus w x r. A spin of (0, 2, 0) at an offset of (1, 0, 0) adds (0, 0, -2).
    return velocity() + glm::cross(w, worldPoint - position());
}

Vector3 Rigidbody::position() const {
    if (!state_) return transform()->position();
    return FromBt(state_->body->getWorldTransform().getOrigin());
}

Quaternion Rigidbody::rotation() const {
    if (!state_) return transform()->rotation();
    return FromBt(state_->body->getWorldTransform().getRotation());
}

void Rigidbody::AddForce(Vector3 force, ForceMode mode) {
    if (IsZero(force)) return;
    if (!Finite(force)) {
        Log::Warning("Rigidbody on '{}': force is not finite; ignored", gameObject()->name);
        return;
    }
    if (!state_) {
        // Out of a world only the instant kinds can be kept, as a change of the velocity handed over on joining.
        if (mode == ForceMode::VelocityChange) velocity_ += force;
        // A change of momentum divided by mass is a change of velocity: 10 on a 2 kg body adds 5
        // m/s. Force and Acceleration need a step to act over, so here they are dropped.
        if (mode == ForceMode::Impulse) velocity_ += force / mass_;
        return;
    }
    if (state_->kinematic) return;
    btRigidBody& body = *state_->body;
    switch (mode) {
        case ForceMode::Force: body.applyCentralForce(ToBt(force)); break;
        // F = m * a, so the mass cancels in the step: 2 m/s² on 3 kg is applied as 6 N.
        case ForceMode::Acceleration: body.applyCentralForce(ToBt(force * mass_)); break;
        case ForceMode::Impulse: body.applyCentralImpulse(ToBt(force)); break;
        case ForceMode::VelocityChange: body.setLinearVelocity(body.getLinearVelocity() + ToBt(force)); break;
    }
    body.activate(true);
}

// Only the direction is turned into world space; the checks and the wake-up happen in AddForce.
void Rigidbody::AddRelativeForce(Vector3 localForce, ForceMode mode) { AddForce(rotation() * localForce, mode); }

void Rigidbody::AddTorque(Vector3 torque, ForceMode mode) {
    if (IsZero(torque)) return;
    if (!Finite(torque)) {
        Log::Warning("Rigidbody on '{}': torque is not finite; ignored", gameObject()->name);
        return;
    }
    if (!state_) {
        if (mode == ForceMode::VelocityChange) angularVelocity_ += torque;
        return;
    }
    if (state_->kinematic) return;
    btRigidBody& body = *state_->body;
    switch (mode) {
        case ForceMode::Force: body.applyTorque(ToBt(torque)); break;
        case ForceMode::Acceleration: {
            // Torque that gives this angular acceleration whatever the body's inertia: I * alpha.
            const btMatrix3x3& inverse = body.getInvInertiaTensorWorld();
            // Bullet stores the inverse of the world inertia, so inverting it again gives I.
            body.applyTorque(inverse.inverse() * ToBt(torque));
            break;
        }
        case ForceMode::Impulse: body.applyTorqueImpulse(ToBt(torque)); break;
        case ForceMode::VelocityChange: body.setAngularVelocity(body.getAngularVelocity() + ToBt(torque)); break;
    }
    body.activate(true);
}

void Rigidbody::AddRelativeTorque(Vector3 localTorque, ForceMode mode) { AddTorque(rotation() * localTorque, mode); }

// Splits the push into one through the centre and a turning part, arm x force. A force of (0, 10,
// 0) at an arm of (1, 0, 0) gives a torque of (0, 0, 10); a push in line with the body's position
// gives zero, which AddTorque drops.
void Rigidbody::AddForceAtPosition(Vector3 force, Vector3 worldPoint, ForceMode mode) {
    if (IsZero(force)) return;
    AddForce(force, mode);
    // The off-centre part of the push turns the body.
    const Vector3 arm = worldPoint - position();
    AddTorque(glm::cross(arm, force), mode == ForceMode::VelocityChange ? ForceMode::Impulse : mode);
}

void Rigidbody::IgnoreCollision(Rigidbody& other) {
    // Both lists are written together, so checking this body's list is enough to keep a repeated
    // call from adding duplicates.
    if (&other == this || IgnoresCollisionWith(other)) return;
    ignoredBodies_.emplace_back(&other);
    other.ignoredBodies_.emplace_back(this);
    if (world_) world_->ForgetPair(*this, other);
}

bool Rigidbody::IgnoresCollisionWith(const Rigidbody& other) const {
    for (const Ref<Rigidbody>& ignored : ignoredBodies_)
        if (ignored.Get() == &other) return true;
    return false;
}

bool Rigidbody::IsSleeping() const {
    return state_ && !state_->kinematic && state_->body->getActivationState() == ISLAND_SLEEPING;
}

void Rigidbody::WakeUp() {
    if (state_) state_->body->activate(true);
}

void Rigidbody::Sleep() {
    if (!state_ || state_->kinematic) return;
    // Velocities are cleared before the state changes, so that a later wake-up starts from rest
    // rather than resuming the old motion.
    state_->body->setLinearVelocity(btVector3(0, 0, 0));
    state_->body->setAngularVelocity(btVector3(0, 0, 0));
    state_->body->setActivationState(ISLAND_SLEEPING);
}

}  // namespace engine
