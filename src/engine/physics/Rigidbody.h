#pragma once
// A moving body. Its colliders are those on its object and below it (down to the next Rigidbody). After each step
// the body moves its transform; a transform set by game code (a tween, a teleport, a stand-up) moves the body at
// the start of the next step. A kinematic body is moved only by its transform and pushes dynamic bodies aside.
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Math.h"
#include "engine/physics/PhysicsTypes.h"

namespace engine {

class PhysicsWorld;
namespace physics_detail {
struct BodyState;
}

class Rigidbody final : public Component {
public:
    // kg; values at or below zero are refused with a message.
    float mass() const { return mass_; }
    void SetMass(float mass);
    // Linear and angular drag: each step v <- v / (1 + drag * dt). 0 = none.
    float drag() const { return drag_; }
    void SetDrag(float drag);
    float angularDrag() const { return angularDrag_; }
    void SetAngularDrag(float drag);
    // rad/s; faster spins are cut to this after each step.
    float maxAngularVelocity() const { return maxAngularVelocity_; }
    void SetMaxAngularVelocity(float limit);

    bool isKinematic() const { return isKinematic_; }
    void SetIsKinematic(bool kinematic);
    bool useGravity() const { return useGravity_; }
    void SetUseGravity(bool use);
    CollisionDetectionMode collisionDetectionMode() const { return detection_; }
    void SetCollisionDetectionMode(CollisionDetectionMode mode);

    // m/s and rad/s, world space. A sleeping body reads zero. Setting a velocity wakes the body.
    Vector3 velocity() const;
    void SetVelocity(Vector3 velocity);
    Vector3 angularVelocity() const;
    void SetAngularVelocity(Vector3 velocity);
    // Velocity of the body's material at a world point (linear plus the spin's share).
    Vector3 GetPointVelocity(Vector3 worldPoint) const;

    // The body's pose in the physics world (its transform's pose once the step has written it back).
    Vector3 position() const;
    Quaternion rotation() const;

    // Forces and impulses at the centre of mass; any non-zero push wakes the body. Kinematic bodies ignore them.
    void AddForce(Vector3 force, ForceMode mode = ForceMode::Force);
    void AddRelativeForce(Vector3 localForce, ForceMode mode = ForceMode::Force);
    void AddTorque(Vector3 torque, ForceMode mode = ForceMode::Force);
    void AddRelativeTorque(Vector3 localTorque, ForceMode mode = ForceMode::Force);
    void AddForceAtPosition(Vector3 force, Vector3 worldPoint, ForceMode mode = ForceMode::Force);

    // This body and `other` pass through each other (a ragdoll's limbs that overlap without a joint between them).
    void IgnoreCollision(Rigidbody& other);
    bool IgnoresCollisionWith(const Rigidbody& other) const;

    bool IsSleeping() const;
    void WakeUp();
    void Sleep();

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;
    PhysicsWorld* world_ = nullptr;
    physics_detail::BodyState* state_ = nullptr;

    float mass_ = 1.0f;
    float drag_ = 0.0f;
    float angularDrag_ = 0.05f;
    float maxAngularVelocity_ = 7.0f;
    bool isKinematic_ = false;
    bool useGravity_ = true;
    CollisionDetectionMode detection_ = CollisionDetectionMode::Continuous;
    std::vector<Ref<Rigidbody>> ignoredBodies_;
    // Kept while the body is out of a world, handed to it on joining.
    Vector3 velocity_{0.0f};
    Vector3 angularVelocity_{0.0f};
};

}  // namespace engine
