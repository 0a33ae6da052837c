// One physics step: transforms in, drives, exactly one Bullet step, drag, transforms out, messages.
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsState.h"

namespace engine {

using namespace physics_detail;

void PhysicsWorld::Impl::Step(float dt) {
    if (!(dt > 0.0f) || delivering) return;
    Sync();
    PushTransforms();
    ApplyDrives(dt);
    for (auto& b : bodies) b->velocityBeforeStep = b->body->getLinearVelocity();

    // Bullet's sleeping time is one global; each world sets its own just before it steps (one thread).
    gDeactivationTime = settings.sleepTime;
    world.stepSimulation(dt, /*maxSubSteps=*/0, dt);

    ApplyDrag(dt);
    PullTransforms();
    GatherContacts();
    DiffContacts();
    Deliver();
    Sync();
}

void PhysicsWorld::Impl::PushTransforms() {
    // Game code moved a transform (a tween, a teleport, a parent's move): the body goes there. A kinematic body gets
    // its velocity from this move; a dynamic one is placed there and keeps its velocity.
    for (auto& b : bodies) {
        if (!b->inBullet) continue;
        const Transform& t = *b->component->transform();
        const Vector3 p = t.position();
        const Quaternion q = t.rotation();
        if (p == b->seenPosition && q == b->seenRotation) continue;
        b->seenPosition = p;
        b->seenRotation = q;
        const btTransform pose(ToBt(q), ToBt(p));
        btRigidBody& body = *b->body;
        body.setWorldTransform(pose);
        if (!b->kinematic) body.setInterpolationWorldTransform(pose);
        body.activate(true);
    }
    for (auto& c : colliders) {
        if (!c->inBullet) continue;
        const Transform& t = *c->component->transform();
        const Vector3 p = t.position();
        const Quaternion q = t.rotation();
        if (p == c->seenPosition && q == c->seenRotation) continue;
        c->seenPosition = p;
        c->seenRotation = q;
        c->object->setWorldTransform(btTransform(ToBt(q), ToBt(p + q * c->offset)));
        // What rested on it may have to move now.
        for (const ContactPair& pair : previous) {
            if (pair.a != c.get() && pair.b != c.get()) continue;
            const ColliderState* other = pair.a == c.get() ? pair.b : pair.a;
            if (other->owner && other->owner->inBullet) other->owner->body->activate(true);
        }
    }
}

void PhysicsWorld::Impl::ApplyDrag(float dt) {
    for (auto& b : bodies) {
        if (!b->inBullet || b->kinematic || !b->body->isActive()) continue;
        const Rigidbody& rb = *b->component;
        btRigidBody& body = *b->body;
        btVector3 v = body.getLinearVelocity();
        btVector3 w = body.getAngularVelocity();
        if (rb.drag() > 0) v /= (1.0f + rb.drag() * dt);
        if (rb.angularDrag() > 0) w /= (1.0f + rb.angularDrag() * dt);
        body.setLinearVelocity(v);
        const float limit = rb.maxAngularVelocity();
        if (const float speed = w.length(); speed > limit && speed > 0) w *= limit / speed;
        body.setAngularVelocity(w);
    }
}

void PhysicsWorld::Impl::PullTransforms() {
    // Parents first (bodies are kept in depth order), so a child's world pose is set against its parent's new pose.
    for (auto& b : bodies) {
        if (!b->inBullet || b->kinematic || !b->body->isActive()) continue;
        Transform& t = *b->component->transform();
        const btTransform& pose = b->body->getWorldTransform();
        t.SetPositionAndRotation(FromBt(pose.getOrigin()), FromBt(pose.getRotation()));
        // Keep what the transform reads back, not what was written: the two can differ in the last bit under a
        // parent, and only a real change by game code should count as a teleport.
        b->seenPosition = t.position();
        b->seenRotation = t.rotation();
    }
}

}  // namespace engine
