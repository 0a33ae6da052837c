#pragma once
// The larger-text switch: every label found under the roots given to Collect keeps the size it was built with and
// shows it `largeScale` times larger while the switch is on. The switch's changes apply at once (scene data attaches
// Apply to the variable); the panels are laid out with room for the larger size.
#include <vector>

#include "common/channels/SharedVariable.h"
#include "engine/core/Component.h"
#include "engine/ui/TextLabel.h"

namespace engine {
class GameObject;
}  // namespace engine

namespace Korvane::Managers {

class InterfaceTextScale : public engine::Component {
public:
    static constexpr float kLargeScale = 1.3f;

    BoolVariable* largeText = nullptr;  // required
    float largeScale = kLargeScale;

    // Takes in the labels under `root`, hidden ones too, at the sizes they have now.
    void Collect(const engine::GameObject& root);
    void Apply();

private:
    struct Entry {
        engine::Ref<engine::TextLabel> label;
        float builtSize = 0;
    };
    std::vector<Entry> labels_;
};

}  // namespace Korvane::Managers
