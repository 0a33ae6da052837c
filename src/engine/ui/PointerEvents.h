#pragma once
// Callback lists for the raw pointer moments on an element (press, release, click), for handlers that scene
// data attaches directly, such as shifting a button's caption while it is held. Put it on the object that takes
// the press (the button itself) so that it receives the same events as the button.
#include "engine/core/Component.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class PointerEvents final : public Component, public PointerHandler {
public:
    UiEvent<> onPointerDown;
    UiEvent<> onPointerUp;
    UiEvent<> onPointerClick;

    void OnPointerDown(const PointerEventData&) override { onPointerDown.Invoke(); }
    void OnPointerUp(const PointerEventData&) override { onPointerUp.Invoke(); }
    void OnPointerClick(const PointerEventData&) override { onPointerClick.Invoke(); }
};

}  // namespace engine
