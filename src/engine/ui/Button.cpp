/*
 * Turns pointer events into a press state and a picture. A press counts as held only while both
 * pressed_ and inside_ are true; the handlers change those flags and then call ApplyTransition,
 * which works out the picture afresh from the current state. Pointer clicks and Click share one
 * path, so both obey the same interactable test.
 */
#include "engine/ui/Button.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"

namespace engine {

void Button::Awake() {
    if (!targetGraphic) targetGraphic = GetComponent<Image>();
}

void Button::OnEnable() {
    ApplyTransition();
    SetFocused(focused_);  // the mark shows only while focused, whatever it was made as
}

void Button::OnDisable() {
    // Forgets a press cut short by hiding, so the button does not come back looking held.
    pressed_ = inside_ = false;
    SetFocused(false);
    if (Image* image = targetGraphic.Get(); image && transition == ButtonTransition::SpriteSwap)
        image->overrideSprite = nullptr;
}

void Button::SetInteractable(bool value) {
    interactable = value;
    if (!interactable) pressed_ = inside_ = false;
    ApplyTransition();
}

void Button::OnPointerDown(const PointerEventData& data) {
    // pressed_ stays false here, so a later drag cannot make the button look pressed.
    if (!IsInteractable()) return ApplyTransition();
    pressed_ = true;
    inside_ = data.pointerInside;
    ApplyTransition();
}

void Button::OnDrag(const PointerEventData& data) {
    // pressed_ is kept, so dragging off restores the normal picture and dragging back shows the
    // pressed one again.
    inside_ = data.pointerInside;
    ApplyTransition();
}

void Button::OnPointerUp(const PointerEventData&) {
    pressed_ = inside_ = false;
    ApplyTransition();
}

void Button::OnPointerClick(const PointerEventData&) { Click(); }

void Button::Click() {
    if (IsInteractable()) onClick.Invoke();
}

void Button::SetFocused(bool focused) {
    focused_ = focused;
    if (GameObject* mark = focusMark.Get()) mark->SetActive(focused);
}

void Button::ApplyTransition() {
    Image* image = targetGraphic.Get();
    if (!image || transition != ButtonTransition::SpriteSwap) return;
    // Disabled wins over pressed; a state without a sprite of its own falls through to the image's
    // normal picture.
    if (!interactable && disabledSprite)
        image->overrideSprite = disabledSprite;
    else if (isPressed() && pressedSprite)
        image->overrideSprite = pressedSprite;
    else
        image->overrideSprite = nullptr;
}

}  // namespace engine
