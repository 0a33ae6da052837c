#pragma once
// The drawings' tuning panel, high on the left of the interface: two rows of caption, slider and value, run by a
// SliderHandler. The first slider sets the fixed arc's dot floor (the least opacity of its dots), the second the
// test throws' impulse, which the simulated path redraws at once.
#include "common/channels/SharedVariable.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

struct DrawingsPanelRow {
    const char* caption;
    Korvane::FloatVariable* value;  // starts the slider and takes what it is set to
    float min = 0;
    float max = 1;
};

engine::GameObject* BuildDrawingsPanel(engine::Transform& canvas, const DrawingsPanelRow& material,
                                       const DrawingsPanelRow& zDelta);
