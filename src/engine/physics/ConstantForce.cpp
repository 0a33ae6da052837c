#include "engine/physics/ConstantForce.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

void ConstantForce::FixedUpdate() {
    // FixedUpdate runs before the world's step, so the push lands in the step that follows.
    Rigidbody* body = GetComponent<Rigidbody>();
    if (!body) return;
    body->AddForce(force);
    body->AddRelativeForce(relativeForce);
    body->AddTorque(torque);
    body->AddRelativeTorque(relativeTorque);
}

}  // namespace engine
