#pragma once
// The level label: "<prefix> <number>" from the levels-played count, cleared at the level's end when asked to.
#include <string>

#include "common/channels/SharedConstant.h"
#include "common/channels/SharedVariable.h"
#include "engine/core/Component.h"

namespace engine {
class TextLabel;
}  // namespace engine

namespace Korvane::Managers {

class UpdateLabelBehaviour : public engine::Component {
public:
    static constexpr const char* kMissingLevelText = "Error:nullRef";

    std::string prependLabel = "level";
    engine::Ref<engine::TextLabel> label;       // required
    BoolConstant* isToHideAtLevelEnd = nullptr;  // required for HideLabel
    IntVariable* levelPlaying = nullptr;         // the levels-played count, from 1

    void ShowLabel();
    void HideLabel();
};

}  // namespace Korvane::Managers
