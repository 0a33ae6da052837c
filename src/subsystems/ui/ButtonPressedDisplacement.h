#pragma once
// Shifts a button's caption while the button is held, so that the caption looks pressed in with the button.
// The shift is always from the resting position taken at start, so repeated presses never add up.
#include "engine/core/Component.h"
#include "engine/math/Math.h"

namespace engine {
class Button;
class RectTransform;
}  // namespace engine

namespace Korvane {

class ButtonPressedDisplacement : public engine::Component {
public:
    int offsetX = 0;  // rightward, local units
    int offsetY = 4;  // downward, local units
    engine::Ref<engine::RectTransform> textRect;  // required
    engine::Vector3 pos{0, 0, 0};                 // the caption's resting position, taken in Start
    engine::Ref<engine::Button> button;           // this object's button, taken in Start

    void Start() override;

    void Down();
    void Up();
};

}  // namespace Korvane
