/*
 * Down and Up place the caption from the resting position that Start recorded, so Start has to run
 * first; neither moves it while the button is not interactable.
 */
#include "subsystems/ui/ButtonPressedDisplacement.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"

namespace Korvane {

void ButtonPressedDisplacement::Start() {
    const engine::Vector2 resting = textRect->anchoredPosition;
    pos = {resting.x, resting.y, 0};
    button = GetComponent<engine::Button>();
}

void ButtonPressedDisplacement::Down() {
    if (!button->IsInteractable()) return;
    // Y grows upward: at the default offsetY of 4, a caption resting at y 10 goes to 6.
    textRect->anchoredPosition = {pos.x + static_cast<float>(offsetX), pos.y - static_cast<float>(offsetY)};
}

void ButtonPressedDisplacement::Up() {
    if (!button->IsInteractable()) return;
    textRect->anchoredPosition = {pos.x, pos.y};
}

}  // namespace Korvane
