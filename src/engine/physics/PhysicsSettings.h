#pragma once
// Every tunable of a physics world, with its unit. A world is made from one of these; the defaults suit the game.
#include "engine/math/Math.h"

namespace engine {

struct PhysicsSettings {
    // m/s^2. The trajectory probes read this too, so keep its y part negative.
    Vector3 gravity{0.0f, -9.81f, 0.0f};

    // Sleeping. A body (and everything joined to it by contacts or joints) falls asleep once every part of it has
    // moved slower than both thresholds for `sleepTime` seconds; a sleeping body reads zero velocity.
    // Low thresholds keep a visibly sliding body awake and honest; a short time lets a settled body read zero soon.
    float sleepLinearSpeed = 0.06f;   // m/s
    float sleepAngularSpeed = 0.12f;  // rad/s
    float sleepTime = 0.3f;           // s

    // Constraint solver passes per step: more is stiffer joints and stacks, at a cost. A ragdoll lying on the floor
    // needs about 20 to come to rest instead of jittering.
    int solverIterations = 20;

    // m. Contact points no farther apart than this count as touching (begin / stay / end and triggers).
    float contactOffset = 0.01f;

    // Material values a collider starts with; two touching colliders use the average of theirs.
    float defaultFriction = 0.6f;
    float defaultBounciness = 0.0f;

    // m. A ray with no length limit is cut here (rays need two end points).
    float maxRayDistance = 10000.0f;

    // Overlapping pairs Bullet has room for from the start: their contact manifolds and collision algorithms, about
    // 1 kB a pair, made when the world is. A race of four ragdoll racers keeps under 500 at once; past the room
    // Bullet allocates each further pair on its own.
    int contactPairRoom = 1024;
};

}  // namespace engine
