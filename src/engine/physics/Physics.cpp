/*
 * Forwards each call to the physics world of the engine's active scene, looked up anew every time,
 * so calls made after the active scene changes reach the new scene's world.
 */
#include "engine/physics/Physics.h"

#include "engine/core/Engine.h"

namespace engine::Physics {

PhysicsWorld& world() { return PhysicsWorld::Of(Engine::Get().activeScene()); }

Vector3 gravity() { return world().gravity(); }

bool Raycast(Vector3 origin, Vector3 direction, RaycastHit& outHit, float maxDistance, uint32_t layerMask,
             QueryTriggers triggers) {
    return world().Raycast(origin, direction, outHit, maxDistance, layerMask, triggers);
}

bool Linecast(Vector3 start, Vector3 end, RaycastHit& outHit, uint32_t layerMask, QueryTriggers triggers) {
    return world().Linecast(start, end, outHit, layerMask, triggers);
}

}  // namespace engine::Physics
