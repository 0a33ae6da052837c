/*
 * Resolves contacts and ray hits to game objects and transforms, giving null when there is none.
 */
#include "engine/physics/PhysicsTypes.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

Transform* Collision::transform() const { return gameObject ? gameObject->transform() : nullptr; }

GameObject* RaycastHit::colliderObject() const { return collider ? collider->gameObject() : nullptr; }

GameObject* RaycastHit::gameObject() const {
    if (rigidbody) return rigidbody->gameObject();
    return colliderObject();
}

Transform* RaycastHit::transform() const {
    // A default RaycastHit has neither body nor collider, so this gives null instead of failing.
    GameObject* go = gameObject();
    return go ? go->transform() : nullptr;
}

}  // namespace engine
