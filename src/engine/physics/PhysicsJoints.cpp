// Configurable joints: a Bullet 6-degree-of-freedom constraint keeps the anchors together and the angles within
// their limits; the angular drives are PD torques this file works out every step and hands to the constraint's
// motors, so that the solver applies them together with contacts.
#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "engine/physics/PhysicsState.h"

namespace engine {

using namespace physics_detail;

namespace {

// The joint's axes as a rotation from joint space to the body's local space: x = axis, y = secondary axis made
// perpendicular, z = x cross y.
btMatrix3x3 JointBasis(Vector3 axis, Vector3 secondary) {
    Vector3 x = glm::length(axis) > 1e-6f ? glm::normalize(axis) : Vec3::right;
    Vector3 z = glm::cross(x, secondary);
    if (glm::length(z) < 1e-6f) z = glm::cross(x, std::abs(x.y) < 0.9f ? Vec3::up : Vec3::forward);
    z = glm::normalize(z);
    const Vector3 y = glm::cross(z, x);
    return btMatrix3x3(x.x, y.x, z.x, x.y, y.y, z.y, x.z, y.z, z.z);
}

// A locked axis stays at 0, a limited one between the two values, a free one anywhere.
void MotionRange(ConfigurableJointMotion motion, float low, float high, float& outLow, float& outHigh) {
    switch (motion) {
        case ConfigurableJointMotion::Locked:
            outLow = outHigh = 0.0f;
            return;
        case ConfigurableJointMotion::Limited:
            outLow = std::min(low, high);
            outHigh = std::max(low, high);
            return;
        case ConfigurableJointMotion::Free:
            outLow = 1.0f;  // a low limit above the high one leaves the axis free
            outHigh = -1.0f;
            return;
    }
}

float InverseInertiaAbout(const btRigidBody& body, const btVector3& worldAxis) {
    return worldAxis.dot(body.getInvInertiaTensorWorld() * worldAxis);
}

// Angles of a rotation matrix taken as R = Rx * Ry * Rz, the order the joint measures its angles in.
btVector3 EulerXYZ(const btMatrix3x3& m) {
    const float sy = std::clamp(m[0][2], -1.0f, 1.0f);
    if (std::abs(sy) < 0.99999f) return {std::atan2(-m[1][2], m[2][2]), std::asin(sy), std::atan2(-m[0][1], m[0][0])};
    return {std::atan2(m[2][1], m[1][1]), std::asin(sy), 0.0f};
}

float WrapAngle(float radians) {
    while (radians > SIMD_PI) radians -= SIMD_2_PI;
    while (radians < -SIMD_PI) radians += SIMD_2_PI;
    return radians;
}

// One PD drive axis. A stiff drive is a motor the solver runs together with contacts and joint limits, with the
// spring and damper taken at the end of the step (an implicit drive): Bullet's motor row gives it when its target
// speed and softness are set so: for spring k, damper d and step h, speed k e / c and softness m / (h c) with
// c = k h + d, m the inertia the drive turns. That holds a limb up against gravity at full stiffness and never blows
// up however stiff the spring is. A soft drive (softness above 1: a weak damper on a heavy body, a ragdoll's loose
// flight setting) would make the solver's passes over the row diverge; it is applied instead as the plain torque
// k e - d w on the two bodies, which is stable exactly when the drive is that soft.
struct DriveAxisState {
    btGeneric6DofSpring2Constraint& constraint;
    btRigidBody& own;
    btRigidBody* connected;  // null: the world, or a body the drive does not push (kinematic)
    btVector3 worldAxis;
    float inverseInertia;
};

void DriveAxis(const DriveAxisState& s, int axis, const JointDrive& drive, float error, float dt) {
    btGeneric6DofSpring2Constraint& c = s.constraint;
    const float damping = drive.positionSpring * dt + drive.positionDamper;
    if (!(damping > 0) || !(s.inverseInertia > 0)) {
        c.enableMotor(axis, false);
        return;
    }
    const float inertia = 1.0f / s.inverseInertia;
    const float softness = inertia / (dt * damping);
    if (softness > 1.0f) {
        c.enableMotor(axis, false);
        // The joint's angle grows as this body turns against the connected one about the axis.
        const btVector3 connectedSpin = s.connected ? s.connected->getAngularVelocity() : btVector3(0, 0, 0);
        const float angleRate = (s.own.getAngularVelocity() - connectedSpin).dot(s.worldAxis);
        const float limit = std::min(drive.maximumForce, 1e30f);
        const float torque = std::clamp(drive.positionSpring * error - drive.positionDamper * angleRate, -limit, limit);
        s.own.applyTorque(torque * s.worldAxis);
        if (s.connected) s.connected->applyTorque(-torque * s.worldAxis);
        return;
    }
    c.enableMotor(axis, true);
    c.setTargetVelocity(axis, drive.positionSpring * error / damping);
    c.setParam(BT_CONSTRAINT_CFM, softness, axis);
    c.setMaxMotorForce(axis, std::min(drive.maximumForce, 1e30f));
}

bool Driven(const ConfigurableJoint& cj) {
    const JointDrive& x = cj.angularXDrive;
    const JointDrive& yz = cj.angularYZDrive;
    return x.positionSpring > 0 || x.positionDamper > 0 || yz.positionSpring > 0 || yz.positionDamper > 0;
}

}  // namespace

void PhysicsWorld::Impl::BuildJoint(JointState& j) {
    ConfigurableJoint& cj = *j.component;
    Rigidbody* own = cj.GetComponent<Rigidbody>();
    Rigidbody* other = cj.connectedBody();
    if (!own && !j.reported) {
        Log::Error("ConfigurableJoint on '{}': there is no Rigidbody on the same object; the joint waits for one",
                   cj.gameObject()->name);
        j.reported = true;
    }
    if (!own || !own->state_ || !own->state_->inBullet) return;  // waits for its body to join
    if (other && (!other->state_ || !other->state_->inBullet)) return;
    if (other == own) {
        Log::Error("ConfigurableJoint on '{}': connectedBody is the joint's own body; the joint is not made",
                   cj.gameObject()->name);
        j.dirty = false;
        return;
    }

    btRigidBody& a = *own->state_->body;
    const btTransform& ta = a.getWorldTransform();
    const btMatrix3x3 basis = JointBasis(cj.axis, cj.secondaryAxis);
    const btVector3 anchorWorld = ToBt(own->transform()->TransformPoint(cj.anchor));
    const btTransform frameA(basis, ta.inverse() * anchorWorld);

    btRigidBody* b = other ? other->state_->body.get() : &btTypedConstraint::getFixedBody();
    const btTransform tb = other ? b->getWorldTransform() : btTransform::getIdentity();
    btVector3 connectedWorld = anchorWorld;
    if (!cj.autoConfigureConnectedAnchor)
        connectedWorld = other ? ToBt(other->transform()->TransformPoint(cj.connectedAnchor)) : ToBt(cj.connectedAnchor);
    if (cj.autoConfigureConnectedAnchor) cj.connectedAnchor = FromBt(other ? tb.inverse() * anchorWorld : anchorWorld);
    const btTransform frameB(tb.getBasis().transpose() * ta.getBasis() * basis, tb.inverse() * connectedWorld);

    j.constraint = std::make_unique<btGeneric6DofSpring2Constraint>(a, *b, frameA, frameB, RO_XYZ);
    btGeneric6DofSpring2Constraint& c = *j.constraint;
    float lo[3] = {0, 0, 0}, hi[3] = {0, 0, 0};
    const ConfigurableJointMotion linearMotions[3] = {cj.xMotion, cj.yMotion, cj.zMotion};
    const float linear = std::abs(cj.linearLimit);
    for (int k = 0; k < 3; ++k) MotionRange(linearMotions[k], -linear, linear, lo[k], hi[k]);
    c.setLinearLowerLimit(btVector3(lo[0], lo[1], lo[2]));
    c.setLinearUpperLimit(btVector3(hi[0], hi[1], hi[2]));
    const float y = glm::radians(std::abs(cj.angularYLimit)), z = glm::radians(std::abs(cj.angularZLimit));
    MotionRange(cj.angularXMotion, glm::radians(cj.lowAngularXLimit), glm::radians(cj.highAngularXLimit), lo[0], hi[0]);
    MotionRange(cj.angularYMotion, -y, y, lo[1], hi[1]);
    MotionRange(cj.angularZMotion, -z, z, lo[2], hi[2]);
    c.setAngularLowerLimit(btVector3(lo[0], lo[1], lo[2]));
    c.setAngularUpperLimit(btVector3(hi[0], hi[1], hi[2]));
    world.addConstraint(&c, /*disableCollisionsBetweenLinkedBodies=*/!cj.enableCollision);

    j.body = own->state_;
    j.connected = other ? other->state_ : nullptr;
    j.lastTarget = cj.targetRotation;
    j.dirty = false;
    a.activate(true);
    if (other) b->activate(true);
}


void PhysicsWorld::Impl::ApplyDrives(float dt) {
    for (auto& jp : joints) {
        JointState& j = *jp;
        if (!j.constraint || !j.component || !j.body) continue;
        const ConfigurableJoint& cj = *j.component;
        btRigidBody& a = *j.body->body;
        btRigidBody* b = j.connected ? j.connected->body.get() : nullptr;
        if (cj.targetRotation != j.lastTarget) {
            // A new target is a reason to move: wake the pair.
            j.lastTarget = cj.targetRotation;
            a.activate(true);
            if (b) b->activate(true);
        }
        btGeneric6DofSpring2Constraint& c = *j.constraint;
        const bool driven = Driven(cj) && !j.body->kinematic;
        for (int k = 0; k < 3; ++k) c.enableMotor(3 + k, driven);
        if (!driven || !a.isActive()) continue;

        // The joint measures this body's frame against the connected body's as x-y-z angles; at the target that
        // relative rotation is the inverse of the target (see the header), so the goal is its angles.
        c.calculateTransforms();
        const btVector3 goal = EulerXYZ(btMatrix3x3(ToBt(cj.targetRotation).inverse()));
        for (int k = 0; k < 3; ++k) {
            const JointDrive& drive = k == 0 ? cj.angularXDrive : cj.angularYZDrive;
            const btVector3 axis = c.getAxis(k);
            const bool pushesConnected = b && !j.connected->kinematic;
            float inverseInertia = InverseInertiaAbout(a, axis);
            if (pushesConnected) inverseInertia += InverseInertiaAbout(*b, axis);
            const float error = WrapAngle(goal[k] - c.getAngle(k));
            DriveAxis({c, a, pushesConnected ? b : nullptr, axis, inverseInertia}, 3 + k, drive, error, dt);
        }
    }
}

}  // namespace engine
