// The world's structure: who is in it, which body each collider belongs to, and building the Bullet objects.
// Joins and leaves only mark state; Sync applies them at the start of a step, before a query and after messages.
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsState.h"

namespace engine {

using namespace physics_detail;

namespace {

// Touching colliders use the average of their friction, bounciness and rolling friction, as the common engines do.
bool MixMaterials(btManifoldPoint& point, const btCollisionObjectWrapper* wrap0, int, int index0,
                  const btCollisionObjectWrapper* wrap1, int, int index1) {
    // The index picks the child of a compound body, so each collider of a body brings its own
    // material. When either side is not found, the values Bullet combined itself stay.
    const ColliderState* a = ColliderAt(wrap0->getCollisionObject(), index0);
    const ColliderState* b = ColliderAt(wrap1->getCollisionObject(), index1);
    if (a && b) {
        // For example, friction 0.6 against 0.2 gives 0.4.
        point.m_combinedFriction = 0.5f * (a->friction + b->friction);
        point.m_combinedRestitution = 0.5f * (a->bounciness + b->bounciness);
        point.m_combinedRollingFriction = 0.5f * (a->rollingFriction + b->rollingFriction);
        point.m_combinedSpinningFriction = point.m_combinedRollingFriction;
    }
    return true;
}

// Counts the parents above a transform: 0 for a root, 2 for a grandchild. Sync sorts the bodies by
// it.
int DepthOf(const Transform* t) {
    int depth = 0;
    for (const Transform* p = t->parent(); p; p = p->parent()) ++depth;
    return depth;
}

// Scale is left out, because a Bullet transform holds only rotation and position; SyncCollider
// passes the scale to MakeShape instead.
btTransform PoseOf(const Transform& t) { return btTransform(ToBt(t.rotation()), ToBt(t.position())); }

// World pose of a collider's own object: the object's pose moved to the collider's centre.
btTransform ColliderPose(const ColliderState& c) {
    const Transform& t = *c.component->transform();
    const Quaternion q = t.rotation();
    // The offset is in the object's own axes and turns with it: with a quarter turn about z, an
    // offset of (0, 1, 0) puts the centre at x - 1.
    return btTransform(ToBt(q), ToBt(t.position() + q * c.offset));
}

}  // namespace

PhysicsWorld::Impl::Impl(PhysicsSettings s) : settings(s) {
    world.setGravity(ToBt(settings.gravity));
    // A setting of zero or less still gives one solver iteration.
    world.getSolverInfo().m_numIterations = std::max(1, settings.solverIterations);
    // The filter holds a pointer to this world's table, not a copy, so what IgnoreLayerCollision
    // writes later is what it reads.
    filter.ignoredLayers = ignoredLayers;
    broadphase.getOverlappingPairCache()->setOverlapFilterCallback(&filter);
    // This callback is one global for all Bullet worlds. Each world sets the same function, so the
    // order in which they are made does not matter. Bullet calls it only for contacts where an
    // object carries CF_CUSTOM_MATERIAL_CALLBACK.
    gContactAddedCallback = &MixMaterials;
    // Room for a busy race's contacts from the start, so that a step with more touching pairs than any before it
    // does not grow the lists in the middle of play.
    constexpr size_t kContactPoints = 2048, kContactPairs = 512;
    gathered.reserve(kContactPoints);
    points.reserve(kContactPoints);
    flipped.reserve(kContactPoints);
    pairs.reserve(kContactPairs);
    previous.reserve(kContactPairs);
    events.reserve(kContactPairs * 2);
    lateExits.reserve(kContactPairs);
    constexpr size_t kPathCandidates = 512;
    pathCandidates.reserve(kPathCandidates);
}

PhysicsWorld::Impl::~Impl() {
    // Bullet's world must let go of every object before the objects are freed.
    for (auto& j : joints)
        if (j->constraint) world.removeConstraint(j->constraint.get());
    for (auto& b : bodies) {
        RemoveFromBullet(*b);
        if (b->component) {
            // A component may outlive the world. With both pointers cleared it has no freed state
            // left to follow.
            b->component->state_ = nullptr;
            b->component->world_ = nullptr;
        }
    }
    for (auto& c : colliders) {
        RemoveFromBullet(*c);
        if (c->component) {
            c->component->state_ = nullptr;
            c->component->world_ = nullptr;
        }
    }
    for (auto& j : joints)
        if (j->component) {
            j->component->state_ = nullptr;
            j->component->world_ = nullptr;
        }
}

// Decides whether two overlapping boxes become a pair at all. Bullet asks when it is about to
// create the pair and keeps the pair while the boxes overlap, which is why ForgetPair has to drop
// one to have the question asked again.
bool PairFilter::needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const {
    // Both sides must accept each other. The masks set in SyncCollider and RebuildBody already
    // rule out static against static, static against kinematic, kinematic against kinematic and
    // trigger against trigger.
    if ((proxy0->m_collisionFilterGroup & proxy1->m_collisionFilterMask) == 0 ||
        (proxy1->m_collisionFilterGroup & proxy0->m_collisionFilterMask) == 0)
        return false;
    struct Side {
        const void* owner = nullptr;
        const Rigidbody* body = nullptr;
        int layer = 0;
        bool alive = false;
    };
    auto sideOf = [](const btBroadphaseProxy* proxy) {
        Side side;
        const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (!object) return side;
        if (object->getUserIndex() == kBodyObject) {
            // The component is null once it has left while its state waits for Sync, so it is
            // tested before the layer is read. The layer is that of the body's own object; those
            // of its child colliders do not count here.
            const auto* body = static_cast<const BodyState*>(object->getUserPointer());
            side.owner = body;
            side.body = body->component;
            side.alive = body->component != nullptr;
            if (side.alive) side.layer = body->component->gameObject()->layer();
        } else if (object->getUserIndex() == kColliderObject) {
            const auto* collider = static_cast<const ColliderState*>(object->getUserPointer());
            // A trigger takes its body as owner but leaves the body field null, so
            // IgnoresCollisionWith is asked only for two bodies and never for a body's triggers.
            side.owner = collider->owner;
            side.alive = collider->component != nullptr;
            if (side.alive) side.layer = collider->component->gameObject()->layer();
        } else {
            side.alive = true;  // not one of ours (Bullet's own helpers): let Bullet decide
            side.owner = object;
        }
        return side;
    };
    const Side a = sideOf(proxy0);
    const Side b = sideOf(proxy1);
    if (!a.alive || !b.alive) return false;
    // The masks let a trigger meet a static collider, so this test is what drops the pair when
    // neither has a body.
    if (!a.owner && !b.owner) return false;  // two static colliders (a static trigger on the ground, say)
    if (a.owner == b.owner) return false;    // a trigger on its own body
    if (a.body && b.body && a.body->IgnoresCollisionWith(*b.body)) return false;
    // One lookup is enough, because IgnoreLayerCollision writes both halves of the table.
    return (ignoredLayers[a.layer] & (1u << static_cast<unsigned>(b.layer))) == 0;
}

// ---- the public face --------------------------------------------------------------------------------------------

PhysicsWorld::PhysicsWorld(PhysicsSettings settings) : impl_(std::make_unique<Impl>(settings)) {}
PhysicsWorld::~PhysicsWorld() = default;

PhysicsWorld& PhysicsWorld::Of(Scene& scene) {
    if (PhysicsWorld* existing = scene.GetSystem<PhysicsWorld>()) return *existing;
    return *scene.AddSystem<PhysicsWorld>();
}

const PhysicsSettings& PhysicsWorld::settings() const { return impl_->settings; }
Vector3 PhysicsWorld::gravity() const { return impl_->settings.gravity; }

void PhysicsWorld::ForgetPair(Rigidbody& a, Rigidbody& b) {
    // A body outside Bullet has no pair to forget; the filter will be asked when it goes in.
    if (!a.state_ || !b.state_ || !a.state_->inBullet || !b.state_->inBullet) return;
    btBroadphaseProxy* pa = a.state_->body->getBroadphaseHandle();
    btBroadphaseProxy* pb = b.state_->body->getBroadphaseHandle();
    if (pa && pb) impl_->broadphase.getOverlappingPairCache()->removeOverlappingPair(pa, pb, &impl_->dispatcher);
}

void PhysicsWorld::SetGravity(Vector3 g) {
    impl_->settings.gravity = g;
    impl_->world.setGravity(ToBt(g));
    // Bullet copies the world's gravity into each body when it joins; refresh the ones already in.
    for (auto& b : impl_->bodies)
        if (b->component && b->component->useGravity() && !b->kinematic) {
            // Bodies that opted out keep their zero gravity. A kinematic body that turns dynamic
            // later gets the new value when RebuildBody adds it to the world again. Waking matters
            // because a sleeping body would not react.
            b->body->setGravity(ToBt(g));
            b->body->activate(true);
        }
}

void PhysicsWorld::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
    // A layer out of range is ignored: it would index past the table and shift by too much.
    if (layerA < 0 || layerA >= LayerMask::kLayerCount || layerB < 0 || layerB >= LayerMask::kLayerCount) return;
    const uint32_t bitA = 1u << static_cast<unsigned>(layerA);
    const uint32_t bitB = 1u << static_cast<unsigned>(layerB);
    uint32_t* ignored = impl_->ignoredLayers;
    if (ignore) {
        // The table is kept symmetric: ignoring layers 3 and 5 sets bit 5 in row 3 and bit 3 in
        // row 5.
        ignored[layerA] |= bitB;
        ignored[layerB] |= bitA;
    } else {
        ignored[layerA] &= ~bitB;
        ignored[layerB] &= ~bitA;
    }
}

bool PhysicsWorld::GetIgnoreLayerCollision(int layerA, int layerB) const {
    if (layerA < 0 || layerA >= LayerMask::kLayerCount || layerB < 0 || layerB >= LayerMask::kLayerCount) return false;
    return (impl_->ignoredLayers[layerA] & (1u << static_cast<unsigned>(layerB))) != 0;
}

void PhysicsWorld::FixedStep(float dt) { impl_->Step(dt); }
// Step returns at once when dt is zero, negative or NaN, and while messages are being delivered,
// so calling this from inside a message does nothing.
void PhysicsWorld::Simulate(float dt) { impl_->Step(dt); }

int PhysicsWorld::bodyCount() const {
    // States whose component has left stay in the list until the next Sync, so they are skipped
    // here and in the other counts.
    return static_cast<int>(std::count_if(impl_->bodies.begin(), impl_->bodies.end(),
                                          [](const auto& b) { return b->component != nullptr; }));
}
int PhysicsWorld::colliderCount() const {
    return static_cast<int>(std::count_if(impl_->colliders.begin(), impl_->colliders.end(),
                                          [](const auto& c) { return c->component != nullptr; }));
}
// The span views the world's own list, which later steps rewrite, so it must not be kept across a
// step.
std::span<const ContactPoint> PhysicsWorld::contactPoints() const { return impl_->points; }

void PhysicsWorld::GetColliders(std::vector<Collider*>& out) const {
    out.clear();
    for (const auto& c : impl_->colliders)
        if (c->component) out.push_back(c->component);
}

int PhysicsWorld::jointCount() const {
    return static_cast<int>(std::count_if(impl_->joints.begin(), impl_->joints.end(),
                                          [](const auto& j) { return j->component != nullptr; }));
}

// ---- joining and leaving ----------------------------------------------------------------------------------------

namespace {
// The owner is marked too, because its Bullet shape points at the collider's shape, which
// SyncCollider replaces. Callers must also set structureDirty, or Sync will not look at either
// flag.
void MarkDirty(ColliderState& c) {
    c.dirty = true;
    if (c.owner) c.owner->dirty = true;
}
}  // namespace

void PhysicsWorld::AddBody(Rigidbody& rb) {
    auto state = std::make_unique<BodyState>();
    BodyState& b = *state;
    b.component = &rb;
    // Serials grow in joining order and settle the order of bodies at equal depth in Sync.
    b.serial = impl_->nextSerial++;
    b.compound = std::make_unique<btCompoundShape>(/*enableDynamicAabbTree=*/false, 0);
    b.shape = b.compound.get();
    // The empty compound and the inertia of 1 are placeholders that let the Bullet body exist at
    // once; RebuildBody puts in the real shape and mass properties.
    btRigidBody::btRigidBodyConstructionInfo info(rb.mass_, nullptr, b.shape, btVector3(1, 1, 1));
    b.body = std::make_unique<btRigidBody>(info);
    b.body->setWorldTransform(PoseOf(*rb.transform()));
    b.body->setInterpolationWorldTransform(b.body->getWorldTransform());
    // These are the velocities the component held while outside the world, including those
    // RemoveBody saved, so a body that leaves and joins again keeps its motion.
    b.body->setLinearVelocity(ToBt(rb.velocity_));
    b.body->setAngularVelocity(ToBt(rb.angularVelocity_));
    // The state lives on the heap and only its owning pointer moves when the list grows, so this
    // address stays valid until Sync erases the state.
    b.body->setUserPointer(&b);
    b.body->setUserIndex(kBodyObject);
    rb.state_ = &b;
    impl_->bodies.push_back(std::move(state));
    // Colliders below this body may now belong to it instead of a body further up (or of none).
    for (auto& c : impl_->colliders)
        if (c->component && c->component->transform()->IsChildOf(rb.transform())) MarkDirty(*c);
    impl_->structureDirty = true;
}

void PhysicsWorld::RemoveBody(Rigidbody& rb) {
    BodyState* b = rb.state_;
    if (!b) return;
    // The velocities are read before state_ is cleared, because the component loses its link to
    // the Bullet body after that.
    rb.velocity_ = rb.velocity();
    rb.angularVelocity_ = rb.angularVelocity();
    // A null component marks the state as left. The Bullet body stays alive until Sync, since this
    // may run while messages are being delivered.
    b->component = nullptr;
    rb.state_ = nullptr;
    // These colliders need a new owner: a body further up, or none, which makes them static.
    for (auto& c : impl_->colliders)
        if (c->owner == b) c->dirty = true;
    for (auto& j : impl_->joints)
        if (j->body == b || j->connected == b) j->dirty = true;
    impl_->structureDirty = true;
}

void PhysicsWorld::BodyChanged(Rigidbody& rb) {
    if (!rb.state_) return;
    rb.state_->dirty = true;
    impl_->structureDirty = true;
}

void PhysicsWorld::AddCollider(Collider& collider) {
    auto state = std::make_unique<ColliderState>();
    state->component = &collider;
    state->serial = impl_->nextSerial++;
    collider.state_ = state.get();
    impl_->colliders.push_back(std::move(state));
    impl_->structureDirty = true;
}

void PhysicsWorld::RemoveCollider(Collider& collider) {
    ColliderState* c = collider.state_;
    if (!c) return;
    // Contacts are ended while the state still names its collider; the next line cuts that link.
    impl_->EndContactsOf(c);
    c->component = nullptr;
    collider.state_ = nullptr;
    if (c->owner) c->owner->dirty = true;
    impl_->structureDirty = true;
}

void PhysicsWorld::ColliderChanged(Collider& collider) {
    if (!collider.state_) return;
    MarkDirty(*collider.state_);
    impl_->structureDirty = true;
}

void PhysicsWorld::AddJoint(ConfigurableJoint& joint) {
    auto state = std::make_unique<JointState>();
    state->component = &joint;
    joint.state_ = state.get();
    impl_->joints.push_back(std::move(state));
    impl_->structureDirty = true;
}

void PhysicsWorld::RemoveJoint(ConfigurableJoint& joint) {
    if (!joint.state_) return;
    joint.state_->component = nullptr;
    joint.state_ = nullptr;
    impl_->structureDirty = true;
}

// ---- applying the structure -------------------------------------------------------------------------------------

void PhysicsWorld::Impl::RemoveFromBullet(BodyState& b) {
    // The flag makes a second call harmless, which RebuildBody relies on when Sync has already
    // taken the body out.
    if (!b.inBullet) return;
    world.removeRigidBody(b.body.get());
    b.inBullet = false;
}

void PhysicsWorld::Impl::RemoveFromBullet(ColliderState& c) {
    if (!c.inBullet) return;
    world.removeCollisionObject(c.object.get());
    c.inBullet = false;
}

// Walks up from the collider's own object, so the nearest body wins. A Rigidbody that has not
// joined a world has no state and is passed over.
BodyState* PhysicsWorld::Impl::FindOwner(Collider& collider) const {
    for (Transform* t = collider.transform(); t; t = t->parent())
        if (auto* rb = t->gameObject()->GetComponent<Rigidbody>(); rb && rb->state_) return rb->state_;
    return nullptr;
}

// Applies all joins, leaves and changes in a fixed order: take out, free, then build colliders,
// bodies and joints. It costs one test when nothing changed. During delivery it leaves the flag
// set, so the Sync at the end of Step picks the changes up.
void PhysicsWorld::Impl::Sync() {
    if (!structureDirty || delivering) return;
    structureDirty = false;

    // Take everything that changes out of Bullet first, so that nothing in Bullet refers to what is freed below.
    for (auto& j : joints) {
        // A joint whose body has left must drop its constraint before that body is freed, even if
        // the joint itself did not change.
        const bool partnerGone = (j->body && !j->body->component) || (j->connected && !j->connected->component);
        if (partnerGone) j->dirty = true;
        if (j->constraint && (j->dirty || !j->component)) {
            world.removeConstraint(j->constraint.get());
            j->constraint.reset();
            j->body = j->connected = nullptr;
        }
    }
    for (auto& b : bodies)
        if (!b->component || b->dirty) RemoveFromBullet(*b);
    for (auto& c : colliders)
        if (!c->component || c->dirty) RemoveFromBullet(*c);

    std::erase_if(joints, [](const auto& j) { return !j->component; });
    for (auto& b : bodies) {
        if (b->component) continue;
        for (auto& c : colliders)
            if (c->owner == b.get()) {
                // Cleared before the body's state is freed below, because SyncCollider still reads
                // the old owner to mark it dirty.
                c->owner = nullptr;
                c->dirty = true;
            }
    }
    std::erase_if(bodies, [](const auto& b) { return !b->component; });
    std::erase_if(colliders, [](const auto& c) { return !c->component; });

    // Colliders go before bodies: SyncCollider makes the shapes and sets the owners that
    // RebuildBody gathers, and may mark further bodies dirty.
    for (auto& c : colliders)
        if (c->dirty) SyncCollider(*c);
    for (auto& b : bodies)
        if (b->dirty) RebuildBody(*b);

    // Parents are written back before their children, so each child's world pose is set against its parent's new one.
    for (auto& b : bodies) b->depth = DepthOf(b->component->transform());
    std::sort(bodies.begin(), bodies.end(), [](const auto& x, const auto& y) {
        // A root with serial 7 comes before a child with serial 2; at equal depth the earlier
        // joiner comes first, so the order is the same on every run with the same joins.
        return x->depth != y->depth ? x->depth < y->depth : x->serial < y->serial;
    });

    // Joints come last, once the bodies they connect have been rebuilt.
    for (auto& j : joints)
        if (j->dirty) BuildJoint(*j);
}

void PhysicsWorld::Impl::SyncCollider(ColliderState& c) {
    Collider& collider = *c.component;
    c.dirty = false;
    BodyState* owner = FindOwner(collider);
    // When a collider changes hands both bodies are rebuilt: the old one to lose the shape, the
    // new one to gain it.
    if (c.owner != owner) {
        if (c.owner) c.owner->dirty = true;
        if (owner) owner->dirty = true;
        c.owner = owner;
    }
    c.trigger = collider.isTrigger();
    // A negative value asks for the world's default, while 0 is a real value and stays
    // frictionless. Rolling friction has no such default.
    c.friction = collider.friction_ >= 0 ? collider.friction_ : settings.defaultFriction;
    c.rollingFriction = collider.rollingFriction_;
    c.bounciness = collider.bounciness_ >= 0 ? collider.bounciness_ : settings.defaultBounciness;
    c.shape = MakeShape(collider.shape(), collider.transform()->lossyScale(), c.offset, c.smallestHalfSize);

    // Solid colliders of a body live in the body's shape; static colliders and triggers have an object of their own.
    if (owner && !c.trigger) {
        // Sync has already taken this object out of Bullet, because the collider was dirty, so it
        // can be freed here.
        c.object.reset();
        return;
    }
    if (!c.object) c.object = std::make_unique<btCollisionObject>();
    btCollisionObject& o = *c.object;
    o.setCollisionShape(c.shape.get());
    o.setUserPointer(&c);
    o.setUserIndex(kColliderObject);
    int flags = btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;
    // A trigger on a body follows that body, so it is kinematic; everything else that gets here
    // has no body and is static.
    flags |= owner ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
    if (c.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    o.setCollisionFlags(flags);
    o.setFriction(c.friction);
    o.setRestitution(c.bounciness);
    o.setWorldTransform(ColliderPose(c));
    // The object's own position is remembered, not the shape's centre, because PushTransforms
    // compares it with the transform.
    c.seenPosition = collider.transform()->position();
    c.seenRotation = collider.transform()->rotation();
    const int group = c.trigger ? kTriggerGroup : kStaticGroup;
    const int mask = c.trigger ? (kDynamicGroup | kKinematicGroup | kStaticGroup) : (kDynamicGroup | kTriggerGroup);
    world.addCollisionObject(&o, group, mask);
    c.inBullet = true;
}

// Rebuilds shape, mass, flags and pose from the component and its colliders, then adds the body to
// Bullet again. A dynamic body keeps its velocity through this; a kinematic one is set to zero.
void PhysicsWorld::Impl::RebuildBody(BodyState& b) {
    RemoveFromBullet(b);
    b.dirty = false;
    Rigidbody& rb = *b.component;
    const Transform& t = *rb.transform();

    b.solids.clear();
    // Solids keep the order in which the colliders joined, so solids[0] is the earliest one.
    for (auto& c : colliders)
        if (c->component && c->owner == &b && !c->trigger) b.solids.push_back(c.get());

    // One collider at the body's origin is used as it is (Bullet sweeps only such bodies continuously);
    // anything else becomes a compound of children placed relative to the body.
    const Quaternion bodyRotation = t.rotation();
    const Vector3 bodyPosition = t.position();
    const bool single = b.solids.size() == 1 && b.solids[0]->component->transform() == &t &&
                        b.solids[0]->offset == Vector3(0.0f);
    b.compound = std::make_unique<btCompoundShape>(/*enableDynamicAabbTree=*/false, static_cast<int>(b.solids.size()));
    if (single) {
        b.shape = b.solids[0]->shape.get();
    } else {
        const Quaternion toBody = glm::inverse(bodyRotation);
        for (size_t i = 0; i < b.solids.size(); ++i) {
            ColliderState& c = *b.solids[i];
            const Transform& ct = *c.component->transform();
            const Quaternion cr = ct.rotation();
            const Vector3 centre = ct.position() + cr * c.offset;
            // Children are placed in the body's axes: with the body at (10, 0, 0) turned 90
            // degrees about y, a centre at (10, 0, 2) becomes (-2, 0, 0).
            b.compound->addChildShape(btTransform(ToBt(toBody * cr), ToBt(toBody * (centre - bodyPosition))),
                                      c.shape.get());
            // This must match the child's place in the compound, as Bullet reports contacts by
            // that index.
            c.childIndex = static_cast<int>(i);
        }
        b.shape = b.compound.get();
    }
    if (single) b.solids[0]->childIndex = 0;
    b.body->setCollisionShape(b.shape);

    if (b.solids.empty())
        b.unitInertia = btVector3(1, 1, 1) / 6.0f;  // a unit cube's, so that a body with no collider still turns
    else
        b.shape->calculateLocalInertia(1.0f, b.unitInertia);

    b.kinematic = rb.isKinematic_;
    int flags = b.body->getCollisionFlags() | btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;
    if (b.kinematic) {
        b.body->setMassProps(0, btVector3(0, 0, 0));
        flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
        // Setting a mass of zero makes Bullet mark the body static, so the flags, read before that
        // call, are written after it.
        b.body->setCollisionFlags(flags);
        // A kinematic body may sleep while its transform stands still (Bullet would otherwise keep waking whatever
        // rests on it); a move of its transform wakes it.
        b.body->forceActivationState(ACTIVE_TAG);
        b.body->setLinearVelocity(btVector3(0, 0, 0));
        b.body->setAngularVelocity(btVector3(0, 0, 0));
    } else {
        flags &= ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT);
        b.body->setCollisionFlags(flags);
        b.body->setMassProps(rb.mass_, b.unitInertia * rb.mass_);
        b.body->forceActivationState(ACTIVE_TAG);
        // Restarts the sleep countdown, so a rebuilt body gets the full sleep time before it can
        // rest.
        b.body->setDeactivationTime(0);
    }
    b.body->setDamping(0, 0);  // drag is applied by the step in the common engines' form
    b.body->setSleepingThresholds(settings.sleepLinearSpeed, settings.sleepAngularSpeed);
    if (!b.solids.empty()) {
        // These are the body's general values; in contacts MixMaterials replaces them with those
        // of the colliders that touch.
        b.body->setFriction(b.solids[0]->friction);
        b.body->setRestitution(b.solids[0]->bounciness);
    }
    // The world copies its gravity into a body that joins unless the body opts out.
    if (rb.useGravity_) {
        b.body->setFlags(b.body->getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
    } else {
        b.body->setFlags(b.body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
        // The flag only stops the world from writing its gravity, so a value from earlier has to
        // be cleared by hand.
        b.body->setGravity(btVector3(0, 0, 0));
    }
    const bool sweep = !b.kinematic && single && rb.detection_ == CollisionDetectionMode::Continuous;
    // A threshold of 0 turns sweeping off. With a smallest half size of 0.5 m, the body is swept
    // once it moves more than 0.5 m in a step, using a sphere of radius 0.4 m.
    b.body->setCcdMotionThreshold(sweep ? b.solids[0]->smallestHalfSize : 0.0f);
    b.body->setCcdSweptSphereRadius(sweep ? 0.8f * b.solids[0]->smallestHalfSize : 0.0f);

    const btTransform pose = PoseOf(t);
    b.body->setWorldTransform(pose);
    b.body->setInterpolationWorldTransform(pose);
    b.body->setCenterOfMassTransform(pose);
    // Needs both the mass properties and the new rotation, so it follows them.
    b.body->updateInertiaTensor();
    // Without this, the next PushTransforms would take the pose just set for a move by game code.
    b.seenPosition = bodyPosition;
    b.seenRotation = bodyRotation;

    const int group = b.kinematic ? kKinematicGroup : kDynamicGroup;
    const int mask = b.kinematic ? (kDynamicGroup | kTriggerGroup)
                                 : (kDynamicGroup | kStaticGroup | kKinematicGroup | kTriggerGroup);
    // Added last, because Bullet reads the shape, pose and flags on joining, to place the body in
    // the broadphase and to decide whether it gets the world's gravity.
    world.addRigidBody(b.body.get(), group, mask);
    b.inBullet = true;
}

}  // namespace engine
