#pragma once
// Hands an element's pointer-down and pointer-up events to handlers set in scene data (for example the pressed
// caption of a button). It sits on the element's object next to the button, which gets the same events.
#include "engine/core/Component.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/UiEvent.h"

namespace Korvane {

class PointerEventTrigger final : public engine::Component, public engine::PointerHandler {
public:
    engine::UiEvent<> onPointerDown;
    engine::UiEvent<> onPointerUp;

    void OnPointerDown(const engine::PointerEventData&) override { onPointerDown.Invoke(); }
    void OnPointerUp(const engine::PointerEventData&) override { onPointerUp.Invoke(); }
};

}  // namespace Korvane
