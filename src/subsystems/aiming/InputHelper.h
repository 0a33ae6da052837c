#pragma once
// Lists the current touches.
#include <vector>

#include "engine/core/Component.h"
#include "engine/input/Input.h"

class TouchCreator;

class InputHelper : public engine::Component {
public:
    static TouchCreator* lastFakeTouch;  // not used

    // A new list of the current touches, in the platform's order.
    static std::vector<engine::Touch> GetTouches();
};
