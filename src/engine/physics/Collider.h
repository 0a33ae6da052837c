#pragma once
// A collision volume on an object. It is part of the nearest Rigidbody on its object or above it (several
// colliders make one compound body); with no Rigidbody above it, it is static. It takes its object's layer.
// Disabling, deactivating or destroying a collider takes it out of the world and ends its contacts.
#include "engine/core/Component.h"
#include "engine/math/Math.h"

namespace engine {

class PhysicsWorld;
class Rigidbody;
namespace physics_detail {
struct ColliderState;
}

// A collider's geometry in its object's local space, before the object's scale is applied.
struct ColliderShape {
    enum class Kind { Box, Sphere, Capsule };
    Kind kind = Kind::Box;
    Vector3 center{0.0f};
    Vector3 size{1.0f};   // box: full edge lengths
    float radius = 0.5f;  // sphere, capsule
    float height = 2.0f;  // capsule: end to end, caps included
    int direction = 1;    // capsule: its long axis, 0 = x, 1 = y, 2 = z
};

class Collider : public Component {
public:
    bool isTrigger() const { return isTrigger_; }
    void SetIsTrigger(bool trigger);

    // 0 = ice, 1 = rubber on rubber. Touching colliders use the average of their two values.
    float friction() const;
    void SetFriction(float friction);
    // 0 = no bounce, 1 = keeps all of its speed. Averaged like friction.
    float bounciness() const;
    void SetBounciness(float bounciness);
    // m: the lever of the torque that resists this collider rolling or spinning on a surface (times the contact's
    // push); averaged like friction. 0 = rolls freely. Round limbs of a ragdoll need some to come to rest.
    float rollingFriction() const { return rollingFriction_; }
    void SetRollingFriction(float lever);

    // The body this collider is part of, or null for a static collider (or one not in a world).
    Rigidbody* attachedRigidbody() const;
    int layer() const;

    virtual ColliderShape shape() const = 0;

    void OnEnable() override;
    void OnDisable() override;

protected:
    // Subclasses call this when their geometry changes; the world rebuilds the shape before its next step or query.
    void ShapeChanged();
    // Logs a clear message for a negative or non-finite size value and returns a usable one.
    float CheckedLength(const char* field, float value) const;

private:
    friend class PhysicsWorld;
    PhysicsWorld* world_ = nullptr;
    physics_detail::ColliderState* state_ = nullptr;
    bool isTrigger_ = false;
    float friction_ = -1.0f;    // negative: the world's default
    float rollingFriction_ = 0.0f;
    float bounciness_ = -1.0f;  // negative: the world's default
};

}  // namespace engine
