#pragma once
// Turns its object to face the object held in `target` after all frame updates; with no object there it leaves
// the rotation alone, and picks up again once the reference is filled.
#include "common/channels/ValueRef.h"
#include "engine/core/Component.h"
#include "engine/math/Math.h"

class LookAtTargetObject : public engine::Component {
public:
    Korvane::ObjectValueRef target;
    engine::Vector3 worldUp{0, 1, 0};
    engine::Vector3 postRotation{0, 0, 0};  // Euler angles, degrees

    void LateUpdate() override;
};
