#pragma once
// Turns its object about its own axes by Speed degrees per second of game time (rotation = rotation x the frame's
// turn).
#include "engine/core/Component.h"
#include "engine/math/Math.h"

class AutoRotator : public engine::Component {
public:
    engine::Vector3 Speed{0, 0, 0};  // degrees per second

    void Update() override;
};
