#pragma once
// The values physics hands to game code: contact messages, ray hits and the modes of forces and queries.
#include <span>

#include "engine/math/Math.h"

namespace engine {

class Collider;
class GameObject;
class Rigidbody;
class Transform;

// How AddForce / AddTorque change a body.
enum class ForceMode {
    Force,          // N (N*m), over the next step; heavier bodies change less
    Acceleration,   // m/s^2 (rad/s^2), over the next step; mass is ignored
    Impulse,        // N*s, at once; heavier bodies change less
    VelocityChange  // m/s (rad/s), at once; mass is ignored
};

enum class CollisionDetectionMode {
    Discrete,   // positions are tested once per step: a small fast body may pass through thin walls
    Continuous  // a body moving more than its own size in one step is swept and stopped at the first wall
};

// Whether a query reports trigger volumes.
enum class QueryTriggers { Collide, Ignore };

struct ContactPoint {
    Vector3 point{0.0f};
    Vector3 normal{0.0f};    // unit, pointing from the other collider towards this one
    float separation = 0.0f; // m; negative while the two overlap
    Collider* thisCollider = nullptr;
    Collider* otherCollider = nullptr;
};

// What a contact message carries, seen from the receiving side. Valid only during the call.
struct Collision {
    // The other side: its collider, that collider's rigid body (null for a static collider) and the object that
    // stands for it (the rigid body's object when there is one, else the collider's own object).
    Collider* collider = nullptr;
    Rigidbody* rigidbody = nullptr;
    GameObject* gameObject = nullptr;
    // Velocity of the other side relative to this one, just before the step that made the contact (m/s).
    Vector3 relativeVelocity{0.0f};
    // Sum of the impulses the solver applied at the contact points this step (N*s), along this side's normal.
    Vector3 impulse{0.0f};
    // Empty for an end message.
    std::span<const ContactPoint> contacts;

    Transform* transform() const;
    int contactCount() const { return static_cast<int>(contacts.size()); }
    const ContactPoint& GetContact(int index) const { return contacts[static_cast<size_t>(index)]; }
};

struct RaycastHit {
    Collider* collider = nullptr;
    Rigidbody* rigidbody = nullptr;  // the body the collider belongs to, if any
    Vector3 point{0.0f};
    Vector3 normal{0.0f};
    float distance = 0.0f;  // m from the ray's origin

    GameObject* colliderObject() const;
    // The rigid body's object when the collider belongs to one, else the collider's own object.
    GameObject* gameObject() const;
    Transform* transform() const;
};

}  // namespace engine
