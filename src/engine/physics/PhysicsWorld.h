#pragma once
// One Bullet world per scene, as a scene system: the frame loop calls FixedStep once per fixed step after every
// FixedUpdate. A step pushes transforms that game code moved into their bodies, applies joint drives, steps Bullet
// exactly once by dt (no sub-steps), writes body poses back to transforms, then hands out contact and trigger
// messages. A scene made with autoSimulation = false is stepped by hand with Simulate. Worlds never interact.
//
// Components find their world with PhysicsWorld::Of(scene), which adds one with default settings if the scene
// has none yet: a scene that wants other settings adds its world with AddSystem before any physics component. The Bullet world is never changed from inside a message: joins and leaves wait until the messages
// of the step are out.
#include <memory>
#include <span>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/physics/PhysicsTypes.h"

namespace engine {

class Collider;
class ConfigurableJoint;
class Rigidbody;

class PhysicsWorld final : public SceneSystem {
public:
    explicit PhysicsWorld(PhysicsSettings settings = {});
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // The scene's world, made with default settings when there is none yet.
    static PhysicsWorld& Of(Scene& scene);

    const PhysicsSettings& settings() const;
    Vector3 gravity() const;
    void SetGravity(Vector3 gravity);
    // Colliders on these two layers pass through each other (queries are not affected).
    void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    bool GetIgnoreLayerCollision(int layerA, int layerB) const;

    void FixedStep(float dt) override;
    // One step by hand, the same as the frame loop's: for a scene that is not simulated automatically.
    void Simulate(float dt);

    // Queries. Each returns the nearest hit on the mask (trigger volumes included unless asked otherwise) and
    // allocates nothing. A direction of zero length, or a distance of zero, hits nothing.
    bool Raycast(Vector3 origin, Vector3 direction, RaycastHit& outHit, float maxDistance = kUnlimited,
                 uint32_t layerMask = LayerMask::kEverything, QueryTriggers triggers = QueryTriggers::Collide);
    bool Linecast(Vector3 start, Vector3 end, RaycastHit& outHit, uint32_t layerMask = LayerMask::kEverything,
                  QueryTriggers triggers = QueryTriggers::Collide);
    // A path of segments (points[0] to points[1], then on to points[2]...) cast in turn, as a Linecast along each
    // would be: the index of the end point of the first segment that hits (1 or more), with its nearest hit in
    // outHit, or 0 when none does. One broadphase query covers the whole path, so a long arc of short segments
    // costs little more than its narrow tests.
    int LinecastPath(std::span<const Vector3> points, RaycastHit& outHit, uint32_t layerMask = LayerMask::kEverything,
                     QueryTriggers triggers = QueryTriggers::Collide);
    // Every hit along the ray, nearest first; writes at most outHits.size() and returns how many it wrote.
    int RaycastNonAlloc(Vector3 origin, Vector3 direction, std::span<RaycastHit> outHits,
                        float maxDistance = kUnlimited, uint32_t layerMask = LayerMask::kEverything,
                        QueryTriggers triggers = QueryTriggers::Collide);
    // Every hit along the ray, nearest first, replacing the contents of outHits (keeps its capacity).
    void RaycastAll(Vector3 origin, Vector3 direction, std::vector<RaycastHit>& outHits,
                    float maxDistance = kUnlimited, uint32_t layerMask = LayerMask::kEverything,
                    QueryTriggers triggers = QueryTriggers::Collide);

    static constexpr float kUnlimited = -1.0f;

    // Counts, for tests and overlays.
    int bodyCount() const;
    int colliderCount() const;
    int jointCount() const;
    // Read-only views for debug drawing; neither allocates. The last step's contact points, grouped by collider
    // pair (only their points and normals stay meaningful: a collider they name may have left since).
    std::span<const ContactPoint> contactPoints() const;
    // The colliders in the world, in the order they joined; replaces the contents of `out` (keeps its capacity).
    void GetColliders(std::vector<Collider*>& out) const;

    struct Impl;

private:
    friend class Collider;
    friend class Rigidbody;
    friend class ConfigurableJoint;

    void AddBody(Rigidbody& body);
    void RemoveBody(Rigidbody& body);
    void AddCollider(Collider& collider);
    void RemoveCollider(Collider& collider);
    void ColliderChanged(Collider& collider);
    void BodyChanged(Rigidbody& body);
    // Forgets the broadphase pair of two bodies, so that the pair filter is asked again.
    void ForgetPair(Rigidbody& a, Rigidbody& b);
    void AddJoint(ConfigurableJoint& joint);
    void RemoveJoint(ConfigurableJoint& joint);

    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
