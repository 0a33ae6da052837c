#pragma once
// A plain btDiscreteDynamicsWorld holding what a scene's physics world holds, built from the scene's Rigidbody,
// Collider and ConfigurableJoint components: the same shapes, masses, inertias and poses, the same static and
// trigger colliders, the same 6-degree-of-freedom joints (frames, limits) and the same solver settings. It is what
// our physics layer would cost if it were nothing but Bullet.
//
//   Build(scene, settings)   just before the scene's world steps for the first time with the level in it, so that
//                            the poses are those the world's joints are made from
//   CopyFrom()               before each of the world's steps: the bodies take the scene's poses, velocities,
//                            sleep, masses and drive strengths, so that both worlds solve the same state
//   Step(dt)                 one Bullet step, nothing else: this is what is timed
//
// Stepping in lockstep from copied state, rather than letting the bare world play on by itself, keeps the two
// worlds doing the same work: the same contacts, the same awake bodies, the same bodies off the track. What still
// differs from our layer:
// - drives: our layer works out each driven axis every step (a motor row for a stiff drive, a plain torque for a
//   soft one) and pulls towards the animated pose; here Bullet's own spring rows carry the same spring and damper
//   towards the starting pose (the target moves no solver work);
// - our layer also pushes moved transforms in, applies drag, writes poses back to transforms, gathers and sorts
//   contacts and delivers their messages, and rebuilds a body whose mass changed; none of that happens here;
// - materials: our layer averages two colliders' friction in a contact callback; Bullet multiplies them, so each
//   object here carries the square root of its friction, which gives the same value for the usual equal pairs;
// - bodies, colliders and joints that join after Build (a thrown trap) are not mirrored.
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/physics/Rigidbody.h"

namespace bench {

class BareBulletMirror {
public:
    BareBulletMirror() = default;
    BareBulletMirror(const BareBulletMirror&) = delete;
    BareBulletMirror& operator=(const BareBulletMirror&) = delete;
    ~BareBulletMirror() {
        for (Joint& j : joints_) SetInWorld(j, false);
        for (Body& b : bodies_) SetInWorld(b, false);
        for (Loose& l : loose_) world_.removeCollisionObject(l.object.get());
    }

    bool built() const { return built_; }
    int bodyCount() const { return static_cast<int>(bodies_.size()); }
    int jointCount() const { return static_cast<int>(joints_.size()); }
    int colliderCount() const { return colliderCount_; }

    void Build(engine::Scene& scene, const engine::PhysicsSettings& settings) {
        built_ = true;
        settings_ = settings;
        world_.setGravity(Bt(settings.gravity));
        world_.getSolverInfo().m_numIterations = std::max(1, settings.solverIterations);

        std::vector<engine::Rigidbody*> rigidbodies;
        scene.FindObjectsOfType(rigidbodies);
        std::vector<engine::Collider*> colliders;
        scene.FindObjectsOfType(colliders);
        bodies_.reserve(rigidbodies.size());
        for (engine::Rigidbody* rb : rigidbodies)
            if (rb->isActiveAndEnabled()) AddBody(*rb, colliders);
        for (const Body& b : bodies_) colliderCount_ += b.solids;
        AddNewColliders(scene);
        for (size_t i = 0; i < bodies_.size(); ++i)
            for (size_t k = i + 1; k < bodies_.size(); ++k)
                if (bodies_[i].component->IgnoresCollisionWith(*bodies_[k].component)) {
                    bodies_[i].body->setIgnoreCollisionCheck(bodies_[k].body.get(), true);
                    bodies_[k].body->setIgnoreCollisionCheck(bodies_[i].body.get(), true);
                }
        std::vector<engine::ConfigurableJoint*> joints;
        scene.FindObjectsOfType(joints);
        for (engine::ConfigurableJoint* j : joints)
            if (j->isActiveAndEnabled()) AddJoint(*j);
    }

    // Static colliders and triggers that joined the scene's world since: scenery made after the level.
    void AddNewColliders(engine::Scene& scene) {
        std::vector<engine::Collider*> colliders;
        scene.FindObjectsOfType(colliders);
        for (engine::Collider* c : colliders) {
            if (!c->isActiveAndEnabled() || (!c->isTrigger() && c->attachedRigidbody())) continue;
            if (std::none_of(loose_.begin(), loose_.end(), [c](const Loose& l) { return l.component.Get() == c; })) {
                AddLoose(*c);
                ++colliderCount_;
            }
        }
    }

    void CopyFrom() {
        for (Body& b : bodies_) CopyBody(b);
        for (Loose& l : loose_)
            if (engine::Collider* c = l.component.Get(); c && l.moves) l.object->setWorldTransform(PoseOf(*c, l.offset));
        for (Joint& j : joints_) CopyJoint(j);
    }

    void Step(float dt) {
        gDeactivationTime = settings_.sleepTime;  // one global in Bullet; the scene's world sets it the same way
        world_.stepSimulation(dt, 0, dt);
    }

    // m, the mean distance between each awake body here and its twin in the scene's world after both stepped from
    // the same state: a check that the two worlds hold the same things (the drives account for most of it).
    double MeanGap() const {
        double sum = 0;
        int n = 0;
        for (const Body& b : bodies_) {
            const engine::Rigidbody* rb = b.component.Get();
            if (!rb || !b.inWorld || b.kinematic || !b.body->isActive()) continue;
            const btVector3 d = b.body->getWorldTransform().getOrigin() - Bt(rb->position());
            sum += d.length();
            ++n;
        }
        return n ? sum / n : 0.0;
    }

private:
    // Collision groups and masks as our layer files its objects.
    static constexpr int kDynamic = 1, kStatic = 2, kKinematic = 4, kTrigger = 16;

    struct Body {
        engine::Ref<engine::Rigidbody> component;
        std::vector<std::unique_ptr<btCollisionShape>> shapes;  // the colliders' shapes, and the compound last
        std::unique_ptr<btRigidBody> body;
        btVector3 unitInertia{1, 1, 1};
        float mass = 0;
        int solids = 0;
        bool kinematic = false;
        bool inWorld = false;
        engine::Vector3 seenPosition{0.0f};
        engine::Quaternion seenRotation{1, 0, 0, 0};
    };
    // A collider with no body of its own in Bullet: a static one, or a trigger (which follows its body if it has one).
    struct Loose {
        engine::Ref<engine::Collider> component;
        std::unique_ptr<btCollisionShape> shape;
        std::unique_ptr<btCollisionObject> object;
        engine::Vector3 offset{0.0f};
        bool moves = false;
    };
    struct Joint {
        engine::Ref<engine::ConfigurableJoint> component;
        Body* own = nullptr;
        Body* connected = nullptr;
        std::unique_ptr<btGeneric6DofSpring2Constraint> constraint;
        bool inWorld = false;
    };

    static btVector3 Bt(engine::Vector3 v) { return {v.x, v.y, v.z}; }
    static btQuaternion Bt(engine::Quaternion q) { return {q.x, q.y, q.z, q.w}; }
    static btTransform Pose(const engine::Transform& t) { return btTransform(Bt(t.rotation()), Bt(t.position())); }
    static btTransform PoseOf(const engine::Collider& c, engine::Vector3 offset) {
        const engine::Transform& t = *c.transform();
        return btTransform(Bt(t.rotation()), Bt(t.position() + t.rotation() * offset));
    }

    // The collider's shape at its object's world scale, as our layer sizes it; `outOffset` is its centre in the
    // object's scaled axes and `outReach` the least distance it reaches from it.
    static std::unique_ptr<btCollisionShape> ShapeOf(const engine::Collider& c, engine::Vector3& outOffset,
                                                     float& outReach) {
        constexpr float kTiny = 1e-4f;  // m
        const engine::ColliderShape s = c.shape();
        const engine::Vector3 signedScale = c.transform()->lossyScale();
        const engine::Vector3 scale = glm::abs(signedScale);
        outOffset = s.center * signedScale;
        using Kind = engine::ColliderShape::Kind;
        if (s.kind == Kind::Sphere) {
            outReach = std::max(std::abs(s.radius) * std::max({scale.x, scale.y, scale.z}), kTiny);
            return std::make_unique<btSphereShape>(outReach);
        }
        if (s.kind == Kind::Capsule) {
            const int along = std::clamp(s.direction, 0, 2);
            outReach = std::max(std::abs(s.radius) * std::max(scale[(along + 1) % 3], scale[(along + 2) % 3]), kTiny);
            const float straight = std::max(std::abs(s.height) * scale[along] - 2.0f * outReach, 0.0f);
            if (along == 0) return std::make_unique<btCapsuleShapeX>(outReach, straight);
            if (along == 2) return std::make_unique<btCapsuleShapeZ>(outReach, straight);
            return std::make_unique<btCapsuleShape>(outReach, straight);
        }
        const engine::Vector3 half = glm::max(0.5f * glm::abs(s.size) * scale, engine::Vector3(kTiny));
        outReach = std::min({half.x, half.y, half.z});
        auto box = std::make_unique<btBoxShape>(Bt(half));
        box->setMargin(std::min(0.04f, 0.2f * outReach));  // thin boxes keep square corners, as in our layer
        return box;
    }

    void AddBody(engine::Rigidbody& rb, const std::vector<engine::Collider*>& colliders) {
        Body& b = bodies_.emplace_back();
        b.component = &rb;
        const engine::Transform& t = *rb.transform();
        const btTransform pose = Pose(t);
        auto compound = std::make_unique<btCompoundShape>(false);
        btCollisionShape* single = nullptr;
        float reach = 0;
        float friction = settings_.defaultFriction, rolling = 0, bounce = settings_.defaultBounciness;
        int solids = 0;
        for (engine::Collider* c : colliders) {
            if (!c->isActiveAndEnabled() || c->isTrigger() || c->attachedRigidbody() != &rb) continue;
            engine::Vector3 offset;
            b.shapes.push_back(ShapeOf(*c, offset, reach));
            if (solids++ == 0) {
                friction = c->friction();
                rolling = c->rollingFriction();
                bounce = c->bounciness();
                if (c->transform() == &t && offset == engine::Vector3(0.0f)) single = b.shapes.back().get();
            }
            compound->addChildShape(pose.inverse() * PoseOf(*c, offset), b.shapes.back().get());
        }
        if (solids != 1) single = nullptr;
        b.solids = solids;
        btCollisionShape* shape = single ? single : compound.get();
        b.shapes.push_back(std::move(compound));
        if (solids > 0) shape->calculateLocalInertia(1.0f, b.unitInertia);
        else b.unitInertia = btVector3(1, 1, 1) / 6.0f;

        b.kinematic = rb.isKinematic();
        b.mass = b.kinematic ? 0.0f : rb.mass();
        btRigidBody::btRigidBodyConstructionInfo info(b.mass, nullptr, shape, Inertia(b.unitInertia, b.mass));
        info.m_startWorldTransform = pose;
        b.body = std::make_unique<btRigidBody>(info);
        btRigidBody& body = *b.body;
        if (b.kinematic) body.setCollisionFlags(body.getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
        body.forceActivationState(ACTIVE_TAG);
        body.setSleepingThresholds(settings_.sleepLinearSpeed, settings_.sleepAngularSpeed);
        body.setFriction(std::sqrt(friction));
        body.setRollingFriction(rolling);
        body.setSpinningFriction(rolling);
        body.setRestitution(bounce);
        if (!rb.useGravity()) body.setFlags(body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
        if (!b.kinematic && single && rb.collisionDetectionMode() == engine::CollisionDetectionMode::Continuous) {
            body.setCcdMotionThreshold(reach);
            body.setCcdSweptSphereRadius(0.8f * reach);
        }
        b.seenPosition = t.position();
        b.seenRotation = t.rotation();
        SetInWorld(b, true);
    }

    void AddLoose(engine::Collider& c) {
        Loose& l = loose_.emplace_back();
        l.component = &c;
        float reach = 0;
        l.shape = ShapeOf(c, l.offset, reach);
        l.object = std::make_unique<btCollisionObject>();
        l.object->setCollisionShape(l.shape.get());
        l.object->setWorldTransform(PoseOf(c, l.offset));
        l.object->setFriction(std::sqrt(c.friction()));
        l.object->setRestitution(c.bounciness());
        engine::Rigidbody* owner = c.attachedRigidbody();
        l.moves = owner != nullptr;
        int flags = owner ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
        if (c.isTrigger()) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
        l.object->setCollisionFlags(flags);
        // Our layer's pair filter drops a static trigger against static colliders and a trigger against its own
        // body; plain Bullet would pair them, so the masks and ignore checks say the same here.
        const bool staticTrigger = c.isTrigger() && !owner;
        const int group = c.isTrigger() ? kTrigger : kStatic;
        const int mask = c.isTrigger() ? (kDynamic | kKinematic | (staticTrigger ? 0 : kStatic)) : (kDynamic | kTrigger);
        for (Body& b : bodies_)
            if (b.component.Get() == owner) l.object->setIgnoreCollisionCheck(b.body.get(), true);
        world_.addCollisionObject(l.object.get(), group, mask);
    }

    void AddJoint(engine::ConfigurableJoint& cj) {
        Body* own = Find(cj.GetComponent<engine::Rigidbody>());
        engine::Rigidbody* otherComponent = cj.connectedBody();
        Body* other = Find(otherComponent);
        if (!own || (otherComponent && !other)) return;
        Joint& j = joints_.emplace_back();
        j.component = &cj;
        j.own = own;
        j.connected = other;

        btRigidBody& a = *own->body;
        const btTransform& ta = a.getWorldTransform();
        const btMatrix3x3 basis = JointAxes(cj.axis, cj.secondaryAxis);
        const btVector3 anchor = Bt(cj.transform()->TransformPoint(cj.anchor));
        btRigidBody& b = other ? *other->body : btTypedConstraint::getFixedBody();
        const btTransform tb = other ? b.getWorldTransform() : btTransform::getIdentity();
        btVector3 connected = anchor;
        if (!cj.autoConfigureConnectedAnchor)
            connected = other ? Bt(otherComponent->transform()->TransformPoint(cj.connectedAnchor)) : Bt(cj.connectedAnchor);
        const btTransform frameA(basis, ta.inverse() * anchor);
        const btTransform frameB(tb.getBasis().transpose() * ta.getBasis() * basis, tb.inverse() * connected);
        j.constraint = std::make_unique<btGeneric6DofSpring2Constraint>(a, b, frameA, frameB, RO_XYZ);

        using Motion = engine::ConfigurableJointMotion;
        // Locked: 0..0; limited: the range; free: a low limit above the high one.
        auto range = [](Motion m, float low, float high, btScalar& outLow, btScalar& outHigh) {
            outLow = m == Motion::Free ? 1.0f : m == Motion::Locked ? 0.0f : std::min(low, high);
            outHigh = m == Motion::Free ? -1.0f : m == Motion::Locked ? 0.0f : std::max(low, high);
        };
        const float reach = std::abs(cj.linearLimit);
        btVector3 lo, hi;
        range(cj.xMotion, -reach, reach, lo[0], hi[0]);
        range(cj.yMotion, -reach, reach, lo[1], hi[1]);
        range(cj.zMotion, -reach, reach, lo[2], hi[2]);
        j.constraint->setLinearLowerLimit(lo);
        j.constraint->setLinearUpperLimit(hi);
        const float y = glm::radians(std::abs(cj.angularYLimit));
        const float z = glm::radians(std::abs(cj.angularZLimit));
        range(cj.angularXMotion, glm::radians(cj.lowAngularXLimit), glm::radians(cj.highAngularXLimit), lo[0], hi[0]);
        range(cj.angularYMotion, -y, y, lo[1], hi[1]);
        range(cj.angularZMotion, -z, z, lo[2], hi[2]);
        j.constraint->setAngularLowerLimit(lo);
        j.constraint->setAngularUpperLimit(hi);
        CopyJoint(j);
    }

    // x = axis, y = the secondary axis made square to it, z = x cross y; as columns.
    static btMatrix3x3 JointAxes(engine::Vector3 axis, engine::Vector3 secondary) {
        const btVector3 x = glm::length(axis) > 1e-6f ? Bt(axis).normalized() : btVector3(1, 0, 0);
        btVector3 z = x.cross(Bt(secondary));
        if (z.length() < 1e-6f) z = x.cross(std::abs(x.y()) < 0.9f ? btVector3(0, 1, 0) : btVector3(0, 0, 1));
        z.normalize();
        const btVector3 y = z.cross(x);
        return btMatrix3x3(x.x(), y.x(), z.x(), x.y(), y.y(), z.y(), x.z(), y.z(), z.z());
    }

    static btVector3 Inertia(const btVector3& unit, float mass) { return unit * mass; }

    Body* Find(const engine::Rigidbody* rb) {
        if (!rb) return nullptr;
        for (Body& b : bodies_)
            if (b.component.Get() == rb) return &b;
        return nullptr;
    }

    void SetInWorld(Body& b, bool in) {
        if (b.inWorld == in) return;
        b.inWorld = in;
        if (!in) {
            world_.removeRigidBody(b.body.get());
            return;
        }
        const int group = b.kinematic ? kKinematic : kDynamic;
        const int mask = b.kinematic ? (kDynamic | kTrigger) : (kDynamic | kStatic | kKinematic | kTrigger);
        world_.addRigidBody(b.body.get(), group, mask);
    }
    void SetInWorld(Joint& j, bool in) {
        if (j.inWorld == in) return;
        j.inWorld = in;
        if (in) world_.addConstraint(j.constraint.get(), !j.component.Get() || !j.component.Get()->enableCollision);
        else world_.removeConstraint(j.constraint.get());
    }

    void CopyBody(Body& b) {
        engine::Rigidbody* rb = b.component.Get();
        SetInWorld(b, rb && rb->isActiveAndEnabled());
        if (!b.inWorld) return;
        btRigidBody& body = *b.body;
        const engine::Transform& t = *rb->transform();
        const engine::Vector3 p = t.position();
        const engine::Quaternion q = t.rotation();
        const bool moved = p != b.seenPosition || q != b.seenRotation;
        b.seenPosition = p;
        b.seenRotation = q;
        body.setWorldTransform(Pose(t));
        if (b.kinematic) {
            if (moved) body.activate(true);
            return;
        }
        body.setInterpolationWorldTransform(body.getWorldTransform());
        if (rb->mass() != b.mass) {
            b.mass = rb->mass();
            body.setMassProps(b.mass, Inertia(b.unitInertia, b.mass));
            body.updateInertiaTensor();
        }
        if (rb->IsSleeping()) {
            body.setActivationState(ISLAND_SLEEPING);
            body.setLinearVelocity(btVector3(0, 0, 0));
            body.setAngularVelocity(btVector3(0, 0, 0));
            return;
        }
        if (!body.isActive() || moved) body.activate(true);
        body.setLinearVelocity(Bt(rb->velocity()));
        body.setAngularVelocity(Bt(rb->angularVelocity()));
    }

    void CopyJoint(Joint& j) {
        const engine::ConfigurableJoint* cj = j.component.Get();
        const bool live = cj && cj->isActiveAndEnabled() && j.own->inWorld && (!j.connected || j.connected->inWorld);
        SetInWorld(j, live);
        if (!live) return;
        btGeneric6DofSpring2Constraint& c = *j.constraint;
        for (int k = 0; k < 3; ++k) {
            const engine::JointDrive& drive = k == 0 ? cj->angularXDrive : cj->angularYZDrive;
            const bool driven = !j.own->kinematic && (drive.positionSpring > 0 || drive.positionDamper > 0);
            c.enableSpring(3 + k, driven);
            c.setStiffness(3 + k, drive.positionSpring);
            c.setDamping(3 + k, drive.positionDamper);
        }
    }

    engine::PhysicsSettings settings_;
    btDefaultCollisionConfiguration configuration_;
    btCollisionDispatcher dispatcher_{&configuration_};
    btDbvtBroadphase broadphase_;
    btSequentialImpulseConstraintSolver solver_;
    btDiscreteDynamicsWorld world_{&dispatcher_, &broadphase_, &solver_, &configuration_};
    std::vector<Body> bodies_;  // reserved at Build: joints point into it
    std::vector<Loose> loose_;
    std::vector<Joint> joints_;
    int colliderCount_ = 0;
    bool built_ = false;
};

}  // namespace bench
