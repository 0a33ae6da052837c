#pragma once
// Turns its object about its own axes by _rot degrees per second of game time.
#include "engine/core/Component.h"
#include "engine/math/Math.h"

class Rotator : public engine::Component {
public:
    engine::Vector3 _rot{0, 0, 0};  // degrees per second; set by scene data

    void Update() override;
};
