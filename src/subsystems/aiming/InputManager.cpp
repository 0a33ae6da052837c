#include "subsystems/aiming/InputManager.h"

#include <algorithm>
#include <cmath>

#include "common/PlayerPress.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/time/Time.h"

void InputManager::Update() {
    using engine::Input;
    const engine::Vector2 pointer = Input::mousePosition();
    const engine::Vector2 screen = Input::screenSize();
    if (PlayerPress::Down()) {
        // A new press restarts the smoothing; the published value stays what it was (zero after a release).
        lastPosition = pointer;
        lastDeltaX = {0, 0};
    } else if (PlayerPress::Held()) {
        engine::Vector2 raw = AxesDisplacement();
        if (Input::GetMouseButton(0))
            raw += engine::Vector2{(pointer.x - lastPosition.x) / screen.x, (pointer.y - lastPosition.y) / screen.y};
        const float factor = std::clamp(kSmoothing, 0.0f, 1.0f);
        lastDeltaX = lastDeltaX + (raw - lastDeltaX) * factor;
        mouseOrigin = lastDeltaX;
        lastPosition = pointer;
    } else if (PlayerPress::Up()) {
        mouseOrigin = {0, 0};
    }
    if (inputDirection) inputDirection->SetValue(mouseOrigin);
    // The editor's diagnostic ray along (x, 0, y) has no counterpart: there is no editor.
}

engine::Vector2 InputManager::AxesDisplacement() const {
    if (!keyDragSpeed) return {0, 0};
    const float step = keyDragSpeed->Value() * engine::Time::deltaTime();
    return {engine::Input::GetAxisRaw("Horizontal") * step, engine::Input::GetAxisRaw("Vertical") * step};
}

bool InputManager::IsTappingAUIElement() {
    if (UILayer.value == 0) return false;  // no layer is named by an empty mask
    const int layer = static_cast<int>(std::floor(std::log2(static_cast<double>(UILayer.value))));
    engine::EventSystem::RaycastAll(engine::Input::mousePosition(), uiHits_);
    return std::any_of(uiHits_.begin(), uiHits_.end(), [&](const engine::RaycastResult& hit) {
        return hit.gameObject && hit.gameObject->layer() == layer;
    });
}
