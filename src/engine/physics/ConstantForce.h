#pragma once
// Pushes the Rigidbody on the same object every physics step, in world and in the body's own axes.
#include "engine/core/Component.h"
#include "engine/math/Math.h"

namespace engine {

class ConstantForce final : public Component {
public:
    Vector3 force{0.0f};          // N, world space
    Vector3 relativeForce{0.0f};  // N, the body's local axes
    Vector3 torque{0.0f};         // N*m, world space
    Vector3 relativeTorque{0.0f}; // N*m, the body's local axes

    void FixedUpdate() override;
};

}  // namespace engine
