#pragma once
// Shows the win or lose screen a set time of game time after the level has ended.
#include <optional>

#include "common/channels/EventChannel.h"
#include "common/channels/ValueRef.h"
#include "engine/core/Component.h"

namespace Korvane::Managers {

class EndPanelBehaviour : public engine::Component {
public:
    // Unset (empty) delays and channels are reported as missing references.
    std::optional<FloatValueRef> delayToShowWinPanel;
    std::optional<FloatValueRef> delayToShowLosePanel;
    engine::Ref<VoidChannel> OnActivateWinScreen;
    engine::Ref<VoidChannel> OnActivateLoseScreen;

    void ShowWinPanel() { ShowPanel(OnActivateWinScreen, delayToShowWinPanel); }
    void ShowLosePanel() { ShowPanel(OnActivateLoseScreen, delayToShowLosePanel); }

private:
    void ShowPanel(const engine::Ref<VoidChannel>& channel, const std::optional<FloatValueRef>& delay);
    engine::Routine ShowPanelDelayRoutine(engine::Ref<VoidChannel> channel, float seconds);
};

}  // namespace Korvane::Managers
