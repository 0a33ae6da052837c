// Configurable joints: a Bullet 6-degree-of-freedom constraint keeps the anchors together and the angles within
// their limits; the angular drives are PD torques this file computes every step.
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

void LimitRange(ConfigurableJointMotion motion, float lowDegrees, float highDegrees, float& outLow, float& outHigh) {
    switch (motion) {
        case ConfigurableJointMotion::Locked:
            outLow = outHigh = 0.0f;
            return;
        case ConfigurableJointMotion::Limited:
            outLow = glm::radians(std::min(lowDegrees, highDegrees));
            outHigh = glm::radians(std::max(lowDegrees, highDegrees));
            return;
        case ConfigurableJointMotion::Free:
            outLow = 1.0f;  // a low limit above the high one leaves the axis free
            outHigh = -1.0f;
            return;
    }
}

// Torque of one PD drive axis, with the spring and damper evaluated at the end of the step (an implicit drive): a
// stiff drive on a light limb stays stable at the game's step length. `load` is the known outside torque about the
// axis (the limb's own weight about its joint); counting it keeps the drive's full stiffness against gravity.
float DriveTorque(float spring, float damper, float error, float spin, float load, float inverseInertia, float dt) {
    const float c = spring * dt + damper;
    const float beta = c * dt * inverseInertia;
    return (spring * error - c * spin - beta * load) / (1.0f + beta);
}

// Inverse inertia of a body turning about a world axis through `pivot` (its joint holds it there).
float InverseInertiaAbout(const btRigidBody& body, const btVector3& worldAxis, const btVector3& pivot) {
    const float centred = worldAxis.dot(body.getInvInertiaTensorWorld() * worldAxis);
    if (!(centred > 0) || body.getInvMass() <= 0) return centred;
    const btVector3 arm = body.getCenterOfMassPosition() - pivot;
    const float inertia = 1.0f / centred + worldAxis.cross(arm).length2() / body.getInvMass();
    return 1.0f / inertia;
}

}  // namespace

void PhysicsWorld::Impl::BuildJoint(JointState& j) {
    ConfigurableJoint& cj = *j.component;
    Rigidbody* own = cj.GetComponent<Rigidbody>();
    Rigidbody* other = cj.connectedBody();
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
    c.setLinearLowerLimit(btVector3(0, 0, 0));
    c.setLinearUpperLimit(btVector3(0, 0, 0));
    float lo[3] = {0, 0, 0}, hi[3] = {0, 0, 0};
    LimitRange(cj.angularXMotion, cj.lowAngularXLimit, cj.highAngularXLimit, lo[0], hi[0]);
    LimitRange(cj.angularYMotion, -std::abs(cj.angularYLimit), std::abs(cj.angularYLimit), lo[1], hi[1]);
    LimitRange(cj.angularZMotion, -std::abs(cj.angularZLimit), std::abs(cj.angularZLimit), lo[2], hi[2]);
    c.setAngularLowerLimit(btVector3(lo[0], lo[1], lo[2]));
    c.setAngularUpperLimit(btVector3(hi[0], hi[1], hi[2]));
    world.addConstraint(&c, /*disableCollisionsBetweenLinkedBodies=*/!cj.enableCollision);

    j.body = own->state_;
    j.connected = other ? other->state_ : nullptr;
    j.start = tb.getRotation().inverse() * ta.getRotation();
    basis.getRotation(j.axes);
    j.lastTarget = cj.targetRotation;
    j.dirty = false;
    a.activate(true);
    if (other) b->activate(true);
}

namespace {
bool Driven(const ConfigurableJoint& cj) {
    const JointDrive& x = cj.angularXDrive;
    const JointDrive& yz = cj.angularYZDrive;
    return x.positionSpring > 0 || x.positionDamper > 0 || yz.positionSpring > 0 || yz.positionDamper > 0;
}
}  // namespace

void PhysicsWorld::Impl::ApplyDrives(float dt) {
    // Several drives on one body each assume the body answers them alone; splitting its response between them
    // keeps a chain (a spine with four limbs on it) from overshooting.
    for (auto& b : bodies) b->drives = 0;
    for (auto& jp : joints) {
        if (!jp->constraint || !jp->component || !jp->body || !Driven(*jp->component)) continue;
        ++jp->body->drives;
        if (jp->connected) ++jp->connected->drives;
    }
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
        const JointDrive& dx = cj.angularXDrive;
        const JointDrive& dyz = cj.angularYZDrive;
        if (!Driven(cj) || !a.isActive() || j.body->kinematic) continue;

        const btQuaternion qa = a.getOrientation();
        const btQuaternion qb = b ? b->getOrientation() : btQuaternion::getIdentity();
        const btQuaternion relative = qb.inverse() * qa;
        const btQuaternion desired = j.start * j.axes * ToBt(cj.targetRotation).inverse() * j.axes.inverse();
        // The turn still to make, in the body's joint frame, the short way round.
        btQuaternion e = j.axes.inverse() * relative.inverse() * desired * j.axes;
        if (e.w() < 0) e = -e;
        // Twist about the joint's x axis, and the swing that remains.
        const float twistAngle = 2.0f * std::atan2(e.x(), e.w());
        btQuaternion twist(e.x(), 0, 0, e.w());
        twist = twist.length2() > 1e-12f ? twist.normalized() : btQuaternion::getIdentity();
        btQuaternion swing = e * twist.inverse();
        if (swing.w() < 0) swing = -swing;
        const float sinHalf = std::sqrt(std::max(0.0f, 1.0f - swing.w() * swing.w()));
        const float swingAngle = 2.0f * std::atan2(sinHalf, swing.w());
        const btVector3 swingVector =
            sinHalf > 1e-6f ? btVector3(swing.x(), swing.y(), swing.z()) * (swingAngle / sinHalf) : btVector3(0, 0, 0);
        const btVector3 error(twistAngle, swingVector.y(), swingVector.z());

        const btMatrix3x3 frame(qa * j.axes);
        const btVector3 relativeSpin = a.getAngularVelocity() - (b ? b->getAngularVelocity() : btVector3(0, 0, 0));
        const btVector3 spin = frame.transpose() * relativeSpin;
        const bool partnerMoves = b && !j.connected->kinematic;
        const btVector3 pivot = a.getWorldTransform() * j.constraint->getFrameOffsetA().getOrigin();
        // The limb's own weight about its joint, unless something it touches holds it up.
        const btVector3 weight = a.getGravity() / a.getInvMass();
        const btVector3 load = (a.getCenterOfMassPosition() - pivot).cross(weight);
        btVector3 torque(0, 0, 0);
        for (int k = 0; k < 3; ++k) {
            const JointDrive& drive = k == 0 ? dx : dyz;
            const btVector3 axisWorld = frame.getColumn(k);
            float inverseInertia = static_cast<float>(j.body->drives) *
                                   InverseInertiaAbout(a, axisWorld, a.getCenterOfMassPosition());
            if (partnerMoves)
                inverseInertia += static_cast<float>(j.connected->drives) *
                                  InverseInertiaAbout(*b, axisWorld, b->getCenterOfMassPosition());
            torque[k] = DriveTorque(drive.positionSpring, drive.positionDamper, error[k], spin[k],
                                    j.body->touching ? 0.0f : load.dot(axisWorld), inverseInertia, dt);
        }
        torque[0] = std::clamp(torque[0], -dx.maximumForce, dx.maximumForce);
        const float swingTorque = std::sqrt(torque[1] * torque[1] + torque[2] * torque[2]);
        if (swingTorque > dyz.maximumForce) {
            torque[1] *= dyz.maximumForce / swingTorque;
            torque[2] *= dyz.maximumForce / swingTorque;
        }
        const btVector3 worldTorque = frame * torque;
        a.applyTorque(worldTorque);
        if (partnerMoves) b->applyTorque(-worldTorque);
    }
}

}  // namespace engine
