#pragma once
// A development aid: spins its object about its own up axis, 120 degrees per second.
#include "engine/core/Component.h"

class DevCameraRotator : public engine::Component {
public:
    void Update() override;
};
