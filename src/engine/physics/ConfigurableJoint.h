#pragma once
// Joins the Rigidbody on this object to `connectedBody` (or to a fixed point in the world). Each linear axis is
// locked (the anchors stay together along it), limited or free; each angular axis is locked, limited or free. Two
// drives (one about the joint's x axis, one about its y and z axes) pull the body towards `targetRotation` with PD
// torques worked out every step. A stiff drive is applied by Bullet's solver in the same pass as contacts and limits
// (a motor set to act as an implicit spring and damper), so it neither blows up nor keeps a ragdoll on the floor
// jittering; a soft one, which would make that solver diverge, is applied as a plain torque.
//
// `targetRotation` is in joint space and relative to the pose the two bodies had when the joint joined the world:
// identity holds that pose, and the body's desired rotation relative to the connected body is
// start * J * inverse(targetRotation) * inverse(J), with J the joint's axes (`axis`, `secondaryAxis`).
//
// Drives and the target are read every step. Anchors, axes, limits and all motions are read when the joint joins the
// world (on enabling, or when SetConnectedBody changes the partner).
#include <limits>

#include "engine/core/Component.h"
#include "engine/math/Math.h"

namespace engine {

class PhysicsWorld;
class Rigidbody;
namespace physics_detail {
struct JointState;
}

enum class ConfigurableJointMotion { Locked, Limited, Free };

struct JointDrive {
    float positionSpring = 0.0f;  // N*m per radian of error
    float positionDamper = 0.0f;  // N*m per rad/s of relative spin
    float maximumForce = std::numeric_limits<float>::max();  // N*m, the drive's torque is cut to this
};

class ConfigurableJoint final : public Component {
public:
    Rigidbody* connectedBody() const;
    void SetConnectedBody(Rigidbody* body);

    // Where the joint sits, in this object's local space; and in the connected body's (or world) space.
    Vector3 anchor{0.0f};
    Vector3 connectedAnchor{0.0f};
    // When set, `connectedAnchor` is computed on joining so that the two anchors start at the same point.
    bool autoConfigureConnectedAnchor = true;
    // The joint's x (twist) axis and y axis, in this object's local space.
    Vector3 axis{1.0f, 0.0f, 0.0f};
    Vector3 secondaryAxis{0.0f, 1.0f, 0.0f};

    // Along the joint's x, y and z axes. A free body keeps only the angular part of the joint: a ragdoll's hips held
    // upright by their drives while they fly.
    ConfigurableJointMotion xMotion = ConfigurableJointMotion::Locked;
    ConfigurableJointMotion yMotion = ConfigurableJointMotion::Locked;
    ConfigurableJointMotion zMotion = ConfigurableJointMotion::Locked;
    float linearLimit = 0.0f;  // m either way along a limited axis

    ConfigurableJointMotion angularXMotion = ConfigurableJointMotion::Free;
    ConfigurableJointMotion angularYMotion = ConfigurableJointMotion::Free;
    ConfigurableJointMotion angularZMotion = ConfigurableJointMotion::Free;
    // Degrees. The x limit is a range; the y and z limits are symmetric about the starting pose.
    float lowAngularXLimit = 0.0f;
    float highAngularXLimit = 0.0f;
    float angularYLimit = 0.0f;
    float angularZLimit = 0.0f;

    JointDrive angularXDrive;
    JointDrive angularYZDrive;
    Quaternion targetRotation{1.0f, 0.0f, 0.0f, 0.0f};

    // Whether the two joined bodies collide with each other.
    bool enableCollision = false;

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;
    PhysicsWorld* world_ = nullptr;
    physics_detail::JointState* state_ = nullptr;
    Ref<Rigidbody> connectedBody_;
};

}  // namespace engine
