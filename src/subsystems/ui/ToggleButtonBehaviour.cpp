/*
 * Start first fills in missing references, because the button set-up and the first picture both
 * depend on them. After that, Toggle changes only the variable, and the picture waits for
 * UpdateSprite.
 */
#include "subsystems/ui/ToggleButtonBehaviour.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

namespace Korvane::Managers {

void ToggleButtonBehaviour::Start() {
    CacheComponenents();
    UpdateButton();
    UpdateSprite();
}

void ToggleButtonBehaviour::CacheComponenents() {
    // A reference set beforehand is kept; the object's own component is only a fallback.
    if (!image) image = GetComponent<engine::Image>();
    if (!button) button = GetComponent<engine::Button>();
}

void ToggleButtonBehaviour::UpdateButton() {
    // Without a pressed sprite the button keeps the transition it already has.
    if (!button || !pressedSprite) return;
    button->transition = engine::ButtonTransition::SpriteSwap;
    button->pressedSprite = pressedSprite;
}

void ToggleButtonBehaviour::Toggle() {
    if (toggleVariable) toggleVariable->SetValue(!toggleVariable->Value());
}

void ToggleButtonBehaviour::UpdateSprite() {
    if (!toggleVariable || !image) return;
    image->sprite = toggleVariable->Value() ? onSprite : offSprite;
}

}  // namespace Korvane::Managers
