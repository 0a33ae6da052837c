/*
 * Collect records labels with their sizes, and Apply computes from those records rather than from
 * the current size, so repeated switching never compounds the scale.
 */
#include "subsystems/ui/InterfaceTextScale.h"

#include "engine/core/GameObject.h"

namespace Korvane::Managers {

void InterfaceTextScale::Collect(const engine::GameObject& root) {
    std::vector<engine::TextLabel*> found;
    root.GetComponentsInChildren(found, true);
    // Collecting a label that is already enlarged would record the larger size as its built one.
    for (engine::TextLabel* label : found) labels_.push_back({label, label->fontSize});
}

void InterfaceTextScale::Apply() {
    const float scale = largeText && largeText->Value() ? largeScale : 1.0f;
    for (const Entry& entry : labels_)
        if (engine::TextLabel* label = entry.label.Get()) label->fontSize = entry.builtSize * scale;
}

}  // namespace Korvane::Managers
