#pragma once
// Inside the physics layer only (never included by a public header): the Bullet objects behind each component and
// the world's private state. Bullet objects are owned here, not by components, so that a component may go away at
// any moment while its Bullet object leaves the Bullet world only when that is safe.
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace engine::physics_detail {

inline btVector3 ToBt(Vector3 v) { return {v.x, v.y, v.z}; }
inline Vector3 FromBt(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline btQuaternion ToBt(Quaternion q) { return {q.x, q.y, q.z, q.w}; }
inline Quaternion FromBt(const btQuaternion& q) { return Quaternion(q.w(), q.x(), q.y(), q.z()); }

// What a Bullet collision object's user index says its user pointer is.
enum ObjectKind : int { kNoOwner = 0, kBodyObject = 1, kColliderObject = 2 };

struct BodyState;

struct ColliderState {
    Collider* component = nullptr;  // null once the collider has left
    uint32_t serial = 0;            // stable per world: orders contact pairs deterministically
    BodyState* owner = nullptr;     // the body this collider is part of; null for a static collider
    int childIndex = -1;            // place among the owner's solid colliders (its compound child index)
    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<btCollisionObject> object;  // static colliders and triggers have one of their own
    bool inBullet = false;                      // `object` is in the Bullet world
    bool trigger = false;                       // as built
    bool dirty = true;                          // owner and shape are resolved again at the next sync
    float friction = 0.6f;
    float bounciness = 0.0f;
    float rollingFriction = 0.0f;  // m, the collider's
    Vector3 offset{0.0f};          // centre in the object's scaled local axes
    float smallestHalfSize = 0.0f; // m: how far the collider reaches at least, for continuous collision
    Vector3 seenPosition{0.0f};  // pose of `object` as last taken from the transform
    Quaternion seenRotation{1.0f, 0.0f, 0.0f, 0.0f};
};

struct BodyState {
    Rigidbody* component = nullptr;  // null once the body has left
    uint32_t serial = 0;
    std::unique_ptr<btRigidBody> body;
    std::unique_ptr<btCompoundShape> compound;  // used when the body has several colliders or an offset one
    btCollisionShape* shape = nullptr;          // what the body collides with: `compound` or one collider's
    std::vector<ColliderState*> solids;         // non-trigger colliders, in compound child order
    bool inBullet = false;
    bool dirty = true;  // shape, mass and flags are rebuilt at the next sync
    int depth = 0;      // of its transform in the hierarchy: parents are written back before children
    Vector3 seenPosition{0.0f};  // the transform's world pose just after the last write-back
    Quaternion seenRotation{1.0f, 0.0f, 0.0f, 0.0f};
    btVector3 velocityBeforeStep{0, 0, 0};
    btVector3 unitInertia{1, 1, 1};  // inertia for a mass of 1 kg: a mass change scales it in place
    bool kinematic = false;          // as built
};

struct JointState {
    ConfigurableJoint* component = nullptr;
    BodyState* body = nullptr;
    BodyState* connected = nullptr;  // null: joined to the world
    std::unique_ptr<btGeneric6DofSpring2Constraint> constraint;
    Quaternion lastTarget{1.0f, 0.0f, 0.0f, 0.0f};
    bool dirty = true;      // (re)built at the next sync
    bool reported = false;  // a missing body was logged once
};

// One touching point between two colliders, gathered after a step; `a` has the lower serial.
struct GatheredPoint {
    uint64_t key = 0;    // serials of a and b
    uint32_t order = 0;  // manifold and point index: a total order, so sorting is deterministic
    ColliderState* a = nullptr;
    ColliderState* b = nullptr;
    ContactPoint point;  // seen from a
    Vector3 impulse{0.0f};
};

struct ContactPair {
    uint64_t key = 0;
    ColliderState* a = nullptr;
    ColliderState* b = nullptr;
    bool trigger = false;
    int first = 0;  // range in the step's points
    int count = 0;
    Vector3 impulse{0.0f};  // seen from a
};

enum class EventKind { Enter, Stay, Exit };

struct ContactEvent {
    EventKind kind = EventKind::Enter;
    ContactPair pair;
    // For an end caused by a collider leaving: that side hears nothing, and the other side still sees who left.
    ColliderState* leaving = nullptr;
    Ref<Collider> leavingCollider;
    Ref<Rigidbody> leavingBody;
};

// Decides which pairs Bullet's broadphase may consider.
struct PairFilter final : btOverlapFilterCallback {
    const uint32_t* ignoredLayers = nullptr;  // one bit mask per layer
    bool needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const override;
};

// Collision filter groups.
enum FilterGroup : int {
    kDynamicGroup = 1,
    kStaticGroup = 2,
    kKinematicGroup = 4,
    kTriggerGroup = 16,
};

// Bullet's pools sized from the settings (its own defaults hold 4096 pairs: 4.4 MB for every world).
inline btDefaultCollisionConstructionInfo PoolSizes(const PhysicsSettings& settings) {
    btDefaultCollisionConstructionInfo info;
    info.m_defaultMaxPersistentManifoldPoolSize = std::max(1, settings.contactPairRoom);
    info.m_defaultMaxCollisionAlgorithmPoolSize = std::max(1, settings.contactPairRoom);
    return info;
}

}  // namespace engine::physics_detail

namespace engine {

struct PhysicsWorld::Impl {
    explicit Impl(PhysicsSettings s);
    ~Impl();

    PhysicsSettings settings;
    btDefaultCollisionConfiguration configuration{physics_detail::PoolSizes(settings)};
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
    physics_detail::PairFilter filter;
    uint32_t ignoredLayers[LayerMask::kLayerCount] = {};

    std::vector<std::unique_ptr<physics_detail::BodyState>> bodies;  // parents before children
    std::vector<std::unique_ptr<physics_detail::ColliderState>> colliders;
    std::vector<std::unique_ptr<physics_detail::JointState>> joints;
    uint32_t nextSerial = 1;
    bool structureDirty = false;  // something joined, left or changed since the last sync
    bool delivering = false;      // contact messages are going out: the Bullet world must not change

    // Contact bookkeeping, kept between steps so that steady state allocates nothing.
    std::vector<physics_detail::GatheredPoint> gathered;
    std::vector<ContactPoint> points;         // the step's contact points, grouped by pair, seen from a
    std::vector<ContactPoint> flipped;        // the same seen from b, built per message
    std::vector<physics_detail::ContactPair> pairs;     // this step's touching pairs, by key
    std::vector<physics_detail::ContactPair> previous;  // last step's
    std::vector<physics_detail::ContactEvent> events;
    std::vector<physics_detail::ContactEvent> lateExits;  // ends caused by a collider leaving mid-delivery

    // What a path cast may hit: the objects in the path's bounds, found once per cast (PhysicsQueries.cpp).
    std::vector<const btCollisionObject*> pathCandidates;

    // Structure (PhysicsWorld.cpp).
    void Sync();
    void SyncCollider(physics_detail::ColliderState& c);
    void RebuildBody(physics_detail::BodyState& b);
    void BuildJoint(physics_detail::JointState& j);
    void RemoveFromBullet(physics_detail::BodyState& b);
    void RemoveFromBullet(physics_detail::ColliderState& c);
    void EndContactsOf(physics_detail::ColliderState* c);
    physics_detail::BodyState* FindOwner(Collider& collider) const;

    // Step (PhysicsStep.cpp).
    void Step(float dt);
    void PushTransforms();
    void ApplyDrives(float dt);
    void ApplyDrag(float dt);
    void PullTransforms();

    // Contacts (PhysicsContacts.cpp).
    void GatherContacts();
    void DiffContacts();
    void Deliver();
    void DeliverEvent(const physics_detail::ContactEvent& e);
};

}  // namespace engine

namespace engine::physics_detail {

// The collider behind a Bullet object; `child` is the compound child index (-1 for a plain shape).
inline ColliderState* ColliderAt(const btCollisionObject* object, int child) {
    if (!object) return nullptr;
    switch (object->getUserIndex()) {
        case kColliderObject:
            return static_cast<ColliderState*>(object->getUserPointer());
        case kBodyObject: {
            auto* body = static_cast<BodyState*>(object->getUserPointer());
            if (body->solids.empty()) return nullptr;
            if (body->compound && body->shape == body->compound.get() && child >= 0 &&
                child < static_cast<int>(body->solids.size()))
                return body->solids[static_cast<size_t>(child)];
            return body->solids.front();
        }
        default:
            return nullptr;
    }
}

// Builds the Bullet shape for a collider at a world scale; outOffset is the centre in the object's scaled axes.
std::unique_ptr<btCollisionShape> MakeShape(const ColliderShape& shape, Vector3 scale, Vector3& outOffset,
                                            float& outSmallestHalfSize);

}  // namespace engine::physics_detail
