/*
 * Writes the level number into a label, or blanks it, when called.
 */
#include "subsystems/ui/UpdateLabelBehaviour.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/ui/TextLabel.h"

namespace Korvane::Managers {

void UpdateLabelBehaviour::ShowLabel() {
    // An unconnected variable is logged and shown on the label instead of being dereferenced.
    if (!levelPlaying) {
        engine::Log::Error("UpdateLabelBehaviour on '{}': connect the level variable (levelPlaying) on the level label",
                           gameObject()->name);
        label->text = kMissingLevelText;
        return;
    }
    // With the default prefix and a count of 3 this reads "level 3".
    label->text = prependLabel + " " + std::to_string(levelPlaying->Value());
}

void UpdateLabelBehaviour::HideLabel() {
    if (isToHideAtLevelEnd->Value()) label->text.clear();
}

}  // namespace Korvane::Managers
