#include "aiming/InputManager.h"

#include <algorithm>
#include <cmath>

#include "engine/input/Input.h"

void InputManager::Update() {
    using engine::Input;
    const engine::Vector2 pointer = Input::mousePosition();
    const engine::Vector2 screen = Input::screenSize();
    auto rawDelta = [&] {
        return engine::Vector2{(pointer.x - lastPosition.x) / screen.x, (pointer.y - lastPosition.y) / screen.y};
    };
    if (Input::GetMouseButtonDown(0)) {
        // A new press restarts the smoothing; the published value stays what it was (zero after a release).
        lastPosition = pointer;
        lastDeltaX = rawDelta();
    } else if (Input::GetMouseButton(0)) {
        const float factor = std::clamp(kSmoothing, 0.0f, 1.0f);
        lastDeltaX = lastDeltaX + (rawDelta() - lastDeltaX) * factor;
        mouseOrigin = lastDeltaX;
        lastPosition = pointer;
    } else if (Input::GetMouseButtonUp(0)) {
        mouseOrigin = {0, 0};
    }
    if (inputDirection) inputDirection->SetValue(mouseOrigin);
    // The editor's diagnostic ray along (x, 0, y) has no counterpart: there is no editor.
}

bool InputManager::IsTappingAUIElement() {
    if (UILayer.value == 0) return false;  // no layer is named by an empty mask
    const int layer = static_cast<int>(std::floor(std::log2(static_cast<double>(UILayer.value))));
    engine::EventSystem::RaycastAll(engine::Input::mousePosition(), uiHits_);
    return std::any_of(uiHits_.begin(), uiHits_.end(), [&](const engine::RaycastResult& hit) {
        return hit.gameObject && hit.gameObject->layer() == layer;
    });
}
