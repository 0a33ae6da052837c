#pragma once
// What the physics world looks like to a developer: every collider as a wire box, sphere or capsule where Bullet has
// it (its object's position and rotation, its size times the object's scale, as the world builds the shape), and the
// touching points of the last step as small crosses with their normals.
//
// Colours: static colliders grey, colliders of moving bodies orange, of kinematic bodies blue, trigger volumes
// cyan; contact points red.
#include <vector>

#include "engine/devoverlay/DebugLines.h"

namespace engine {

class Collider;
class PhysicsWorld;

struct PhysicsDebugColors {
    Color staticCollider{0.75f, 0.75f, 0.75f, 0.7f};
    Color bodyCollider{1.0f, 0.6f, 0.15f, 0.9f};
    Color kinematicCollider{0.35f, 0.6f, 1.0f, 0.9f};
    Color trigger{0.2f, 0.95f, 0.95f, 0.8f};
    Color contact{1.0f, 0.15f, 0.15f, 1.0f};
};

class PhysicsDebugLines {
public:
    static constexpr float kContactSize = 0.12f;    // m across a contact's cross
    static constexpr float kNormalLength = 0.35f;   // m of its normal stroke

    PhysicsDebugColors colors;

    // Adds the outline of every collider in the world. Allocates nothing once its scratch list is big enough.
    void AddColliders(const PhysicsWorld& world, DebugLines& out);
    // Adds the last step's contact points.
    void AddContacts(const PhysicsWorld& world, DebugLines& out) const;
    // One collider's outline in the given colour.
    static void AddCollider(const Collider& collider, Color color, DebugLines& out);

private:
    Color ColorOf(const Collider& collider) const;
    std::vector<Collider*> colliders_;
};

}  // namespace engine
