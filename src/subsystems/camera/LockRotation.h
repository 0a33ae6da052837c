#pragma once
// Keeps its object's world rotation as it was when created, whatever its parent does.
#include "engine/core/Component.h"
#include "engine/math/Math.h"

class LockRotation : public engine::Component {
public:
    void Awake() override;
    void Update() override;

private:
    engine::Quaternion initialRotation{1, 0, 0, 0};
};
