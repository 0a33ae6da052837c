#pragma once
// An empty placeholder component: scene data may still carry it; it does nothing.
#include "engine/core/Component.h"

class MouseMovement : public engine::Component {
public:
    void Start() override {}
};
