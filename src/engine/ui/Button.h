#pragma once
// A pressable element: clicks on release over the button after a press on it, and shows a pressed picture
// while held over it (sprite swap on its target image). The keys and the gamepad reach it through a focus
// (ButtonNavigator): a focused button shows its focus mark, and Click presses it as a pointer click would.
#include "engine/core/Component.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class Image;

enum class ButtonTransition { None, SpriteSwap };

class Button final : public Component, public PointerHandler {
public:
    // A non-interactable button takes presses (they do not fall through to what lies below) but never clicks.
    bool interactable = true;
    ButtonTransition transition = ButtonTransition::SpriteSwap;
    // The image whose picture is swapped; the image on this object when left empty.
    Ref<Image> targetGraphic;
    SpriteRef pressedSprite;   // shown while pressed and the pointer is over the button
    SpriteRef disabledSprite;  // shown while not interactable (applied by SetInteractable and on each event)
    Ref<GameObject> focusMark;  // shown while the button has the focus (a frame around it); may be left empty
    UiEvent<> onClick;

    void SetInteractable(bool value);
    bool IsInteractable() const { return interactable && isActiveAndEnabled(); }
    // Held down with the pointer over it.
    bool isPressed() const { return pressed_ && inside_; }
    void SetFocused(bool focused);
    bool isFocused() const { return focused_; }
    // The click of the keys and the gamepad: as a pointer click over the button, only while it is interactable.
    void Click();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    void OnPointerDown(const PointerEventData& data) override;
    void OnDrag(const PointerEventData& data) override;
    void OnPointerUp(const PointerEventData& data) override;
    void OnPointerClick(const PointerEventData& data) override;

private:
    void ApplyTransition();

    bool pressed_ = false;
    bool inside_ = false;
    bool focused_ = false;
};

}  // namespace engine
