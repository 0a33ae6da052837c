/*
 * Toggle and SetState store the flag and let ApplyState carry it to the listed objects,
 * recolouring the switch's own object and setting the others active or inactive.
 */
#include "subsystems/ui/ToggleHideUI.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"

void ToggleHideUI::Toggle() {
    state = !state;
    ApplyState();
}

void ToggleHideUI::SetState(bool isHidden) {
    state = isHidden;
    ApplyState();
}

void ToggleHideUI::ApplyState() {
    for (const engine::Ref<engine::GameObject>& entry : images) {
        engine::GameObject* item = entry.Get();
        // Empty entries are skipped.
        if (!item) continue;
        if (item == gameObject())
            Recolour();
        else
            _Toggle(item);
    }
}

void ToggleHideUI::_Toggle(engine::GameObject* item) {
    item->SetActive(state);
    // Descendants get their own flags set as well, so showing also activates children that had
    // been switched off individually.
    for (engine::Transform* child : item->transform()->children()) _Toggle(child->gameObject());
}

void ToggleHideUI::Recolour() {
    // Showing sets fixed colours, white for the image and black for the label; earlier colours are
    // not restored.
    GetComponent<engine::Image>()->color = state ? engine::Color::White() : engine::Color::Clear();
    GetComponentInChildren<engine::TextLabel>()->color = state ? engine::Color::Black() : engine::Color::Clear();
}
