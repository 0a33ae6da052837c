#pragma once
// Shorthands on the main scene's physics world, for game code that just wants "the" physics.
#include "engine/physics/PhysicsWorld.h"

namespace engine::Physics {

PhysicsWorld& world();
Vector3 gravity();
bool Raycast(Vector3 origin, Vector3 direction, RaycastHit& outHit, float maxDistance = PhysicsWorld::kUnlimited,
             uint32_t layerMask = LayerMask::kEverything, QueryTriggers triggers = QueryTriggers::Collide);
bool Linecast(Vector3 start, Vector3 end, RaycastHit& outHit, uint32_t layerMask = LayerMask::kEverything,
              QueryTriggers triggers = QueryTriggers::Collide);

}  // namespace engine::Physics
