/*
 * Copies the engine's touches by index into a fresh list, which is empty when nothing touches the
 * screen.
 */
#include "subsystems/aiming/InputHelper.h"

TouchCreator* InputHelper::lastFakeTouch = nullptr;

std::vector<engine::Touch> InputHelper::GetTouches() {
    std::vector<engine::Touch> touches;
    touches.reserve(static_cast<size_t>(engine::Input::touchCount()));
    for (int i = 0; i < engine::Input::touchCount(); ++i) touches.push_back(engine::Input::GetTouch(i));
    return touches;
}
