// Ray and line casts. Queries see every collider on the mask, trigger volumes included unless asked otherwise, and
// allocate nothing: the callbacks live on the stack and write into the caller's storage.
#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsState.h"

namespace engine {

using namespace physics_detail;

namespace {

bool Accepts(const ColliderState* c, uint32_t mask, QueryTriggers triggers) {
    if (!c || !c->component || c->dirty) return false;
    if (c->trigger && triggers == QueryTriggers::Ignore) return false;
    return LayerMask{mask}.Contains(c->component->gameObject()->layer());
}

// Broadphase test shared by the callbacks: skip objects none of whose colliders the query may report.
bool MayHit(const btBroadphaseProxy* proxy, uint32_t mask, QueryTriggers triggers) {
    const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    if (object->getUserIndex() == kColliderObject)
        return Accepts(static_cast<const ColliderState*>(object->getUserPointer()), mask, triggers);
    if (object->getUserIndex() != kBodyObject) return false;
    const auto* body = static_cast<const BodyState*>(object->getUserPointer());
    if (!body->component) return false;
    for (const ColliderState* c : body->solids)
        if (Accepts(c, mask, triggers)) return true;
    return false;
}

RaycastHit MakeHit(const ColliderState& c, const btVector3& from, const btVector3& to, float fraction,
                   const btVector3& normal, float length) {
    RaycastHit hit;
    hit.collider = c.component;
    hit.rigidbody = c.owner ? c.owner->component : nullptr;
    hit.point = FromBt(from.lerp(to, fraction));
    hit.normal = FromBt(normal.length2() > 0 ? normal.normalized() : normal);
    hit.distance = fraction * length;
    return hit;
}

struct NearestCallback final : btCollisionWorld::RayResultCallback {
    NearestCallback(uint32_t m, QueryTriggers t) : mask(m), triggers(t) {}
    uint32_t mask;
    QueryTriggers triggers;
    ColliderState* hit = nullptr;
    btVector3 normal{0, 0, 0};

    bool needsCollision(btBroadphaseProxy* proxy) const override { return MayHit(proxy, mask, triggers); }

    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        const int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        ColliderState* c = ColliderAt(r.m_collisionObject, child);
        if (!Accepts(c, mask, triggers) || r.m_hitFraction >= m_closestHitFraction) return m_closestHitFraction;
        m_closestHitFraction = r.m_hitFraction;
        m_collisionObject = r.m_collisionObject;
        hit = c;
        normal = normalInWorldSpace ? r.m_hitNormalLocal
                                    : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        return r.m_hitFraction;
    }
};

// Collects every accepted hit through `add`, leaving the ray at full length.
template <class Add>
struct AllCallback final : btCollisionWorld::RayResultCallback {
    AllCallback(uint32_t m, QueryTriggers t, Add a) : mask(m), triggers(t), add(a) {}
    uint32_t mask;
    QueryTriggers triggers;
    Add add;

    bool needsCollision(btBroadphaseProxy* proxy) const override { return MayHit(proxy, mask, triggers); }

    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        const int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        ColliderState* c = ColliderAt(r.m_collisionObject, child);
        if (!Accepts(c, mask, triggers)) return m_closestHitFraction;
        m_collisionObject = r.m_collisionObject;
        const btVector3 n = normalInWorldSpace
                                ? r.m_hitNormalLocal
                                : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        add(*c, r.m_hitFraction, n);
        return m_closestHitFraction;
    }
};

bool ByDistance(const RaycastHit& x, const RaycastHit& y) { return x.distance < y.distance; }

}  // namespace

namespace {
// The segment a ray covers, or false when it covers nothing.
bool Segment(Vector3 origin, Vector3 direction, float maxDistance, float unlimited, btVector3& from, btVector3& to,
             float& length) {
    const float d = glm::length(direction);
    if (!(d > 1e-12f) || !std::isfinite(d)) return false;
    length = maxDistance < 0 || !std::isfinite(maxDistance) ? unlimited : std::min(maxDistance, unlimited);
    if (!(length > 0)) return false;
    from = ToBt(origin);
    to = ToBt(origin + direction * (length / d));
    return true;
}
}  // namespace

bool PhysicsWorld::Raycast(Vector3 origin, Vector3 direction, RaycastHit& outHit, float maxDistance,
                           uint32_t layerMask, QueryTriggers triggers) {
    impl_->Sync();
    btVector3 from, to;
    float length = 0;
    if (!Segment(origin, direction, maxDistance, impl_->settings.maxRayDistance, from, to, length)) return false;
    NearestCallback callback(layerMask, triggers);
    impl_->world.rayTest(from, to, callback);
    if (!callback.hit) return false;
    outHit = MakeHit(*callback.hit, from, to, callback.m_closestHitFraction, callback.normal, length);
    return true;
}

bool PhysicsWorld::Linecast(Vector3 start, Vector3 end, RaycastHit& outHit, uint32_t layerMask,
                            QueryTriggers triggers) {
    const Vector3 d = end - start;
    const float length = glm::length(d);
    if (!(length > 0)) return false;
    return Raycast(start, d, outHit, length, layerMask, triggers);
}

namespace {
// Gathers the objects whose bounds meet a box and that the query may report.
struct CandidateCallback final : btBroadphaseAabbCallback {
    CandidateCallback(std::vector<const btCollisionObject*>& o, uint32_t m, QueryTriggers t)
        : out(o), mask(m), triggers(t) {}
    std::vector<const btCollisionObject*>& out;
    uint32_t mask;
    QueryTriggers triggers;
    bool process(const btBroadphaseProxy* proxy) override {
        if (MayHit(proxy, mask, triggers)) out.push_back(static_cast<const btCollisionObject*>(proxy->m_clientObject));
        return true;
    }
};

bool BoxesMeet(const btVector3& minA, const btVector3& maxA, const btVector3& minB, const btVector3& maxB) {
    return minA.x() <= maxB.x() && maxA.x() >= minB.x() && minA.y() <= maxB.y() && maxA.y() >= minB.y() &&
           minA.z() <= maxB.z() && maxA.z() >= minB.z();
}

// A segment as the broadphase's ray test sees it. A line cast only asks the narrow test about objects whose bounds
// the segment itself crosses; the path cast must ask the same ones, since the narrow test can report a hit near a
// box that the segment passes by (beside an edge, outside the box's bounds).
struct SegmentRay {
    SegmentRay(const btVector3& from, const btVector3& to) : from(from) {
        const btVector3 direction = (to - from).normalized();
        for (int i = 0; i < 3; ++i) inverse[i] = direction[i] == 0 ? btScalar(BT_LARGE_FLOAT) : 1 / direction[i];
        for (int i = 0; i < 3; ++i) signs[i] = inverse[i] < 0;
        length = direction.dot(to - from);
    }
    bool Crosses(const btVector3& boundsMin, const btVector3& boundsMax) const {
        const btVector3 bounds[2] = {boundsMin, boundsMax};
        btScalar entry = 1;
        return btRayAabb2(from, inverse, signs, bounds, entry, 0, length);
    }
    btVector3 from;
    btVector3 inverse;
    unsigned int signs[3];
    btScalar length;
};

// True when the segment lies wholly inside the object's box, clear of its faces: a ray that starts inside a solid
// reports no hit on it, and this one never leaves it, so its narrow test can be skipped. (A probe that starts under
// a racer's feet, inside the tile it stands on, asks this for many of its segments.)
bool InsideBox(const btCollisionObject& object, const btVector3& from, const btVector3& to) {
    if (object.getCollisionShape()->getShapeType() != BOX_SHAPE_PROXYTYPE) return false;
    constexpr btScalar kClearance = 0.01f;  // m from every face
    const auto* box = static_cast<const btBoxShape*>(object.getCollisionShape());
    const btVector3 half = box->getHalfExtentsWithMargin() - btVector3(kClearance, kClearance, kClearance);
    const btTransform& pose = object.getWorldTransform();
    for (const btVector3& p : {pose.invXform(from), pose.invXform(to)})
        if (!(std::abs(p.x()) < half.x() && std::abs(p.y()) < half.y() && std::abs(p.z()) < half.z())) return false;
    return true;
}
}  // namespace

int PhysicsWorld::LinecastPath(std::span<const Vector3> points, RaycastHit& outHit, uint32_t layerMask,
                               QueryTriggers triggers) {
    if (points.size() < 2) return 0;
    impl_->Sync();
    btVector3 low = ToBt(points[0]), high = low;
    for (const Vector3& p : points) {
        low.setMin(ToBt(p));
        high.setMax(ToBt(p));
    }
    std::vector<const btCollisionObject*>& candidates = impl_->pathCandidates;
    candidates.clear();
    CandidateCallback gather(candidates, layerMask, triggers);
    impl_->broadphase.aabbTest(low, high, gather);

    for (size_t i = 1; i < points.size(); ++i) {
        const Vector3 chord = points[i] - points[i - 1];
        btVector3 from, to;
        float length = 0;
        if (!Segment(points[i - 1], chord, glm::length(chord), impl_->settings.maxRayDistance, from, to, length))
            continue;
        btVector3 segmentLow = from, segmentHigh = from;
        segmentLow.setMin(to);
        segmentHigh.setMax(to);
        const SegmentRay ray(from, to);
        NearestCallback callback(layerMask, triggers);
        btTransform fromTransform, toTransform;
        fromTransform.setIdentity();
        fromTransform.setOrigin(from);
        toTransform.setIdentity();
        toTransform.setOrigin(to);
        for (const btCollisionObject* object : candidates) {
            const btBroadphaseProxy* proxy = object->getBroadphaseHandle();
            if (!BoxesMeet(segmentLow, segmentHigh, proxy->m_aabbMin, proxy->m_aabbMax)) continue;
            if (!ray.Crosses(proxy->m_aabbMin, proxy->m_aabbMax)) continue;
            if (InsideBox(*object, from, to)) continue;
            btCollisionWorld::rayTestSingle(fromTransform, toTransform, const_cast<btCollisionObject*>(object),
                                            object->getCollisionShape(), object->getWorldTransform(), callback);
        }
        if (!callback.hit) continue;
        outHit = MakeHit(*callback.hit, from, to, callback.m_closestHitFraction, callback.normal, length);
        return static_cast<int>(i);
    }
    return 0;
}

int PhysicsWorld::RaycastNonAlloc(Vector3 origin, Vector3 direction, std::span<RaycastHit> outHits,
                                  float maxDistance, uint32_t layerMask, QueryTriggers triggers) {
    impl_->Sync();
    btVector3 from, to;
    float length = 0;
    if (outHits.empty() || !Segment(origin, direction, maxDistance, impl_->settings.maxRayDistance, from, to, length))
        return 0;
    size_t count = 0;
    // Keeps the nearest hits when there are more than fit: insertion into a sorted span.
    auto add = [&](const ColliderState& c, float fraction, const btVector3& n) {
        const RaycastHit hit = MakeHit(c, from, to, fraction, n, length);
        if (count == outHits.size() && !ByDistance(hit, outHits[count - 1])) return;
        size_t at = count < outHits.size() ? count++ : count - 1;
        while (at > 0 && ByDistance(hit, outHits[at - 1])) {
            outHits[at] = outHits[at - 1];
            --at;
        }
        outHits[at] = hit;
    };
    AllCallback<decltype(add)&> callback(layerMask, triggers, add);
    impl_->world.rayTest(from, to, callback);
    return static_cast<int>(count);
}

void PhysicsWorld::RaycastAll(Vector3 origin, Vector3 direction, std::vector<RaycastHit>& outHits,
                              float maxDistance, uint32_t layerMask, QueryTriggers triggers) {
    impl_->Sync();
    outHits.clear();
    btVector3 from, to;
    float length = 0;
    if (!Segment(origin, direction, maxDistance, impl_->settings.maxRayDistance, from, to, length)) return;
    auto add = [&](const ColliderState& c, float fraction, const btVector3& n) {
        outHits.push_back(MakeHit(c, from, to, fraction, n, length));
    };
    AllCallback<decltype(add)&> callback(layerMask, triggers, add);
    impl_->world.rayTest(from, to, callback);
    std::sort(outHits.begin(), outHits.end(), ByDistance);
}

}  // namespace engine
