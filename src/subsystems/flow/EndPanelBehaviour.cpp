#include "subsystems/flow/EndPanelBehaviour.h"

#include "engine/core/Routine.h"
#include "engine/log/Log.h"

namespace Korvane::Managers {

void EndPanelBehaviour::ShowPanel(const engine::Ref<VoidChannel>& channel, const std::optional<FloatValueRef>& delay) {
    if (!channel || !delay) {
        engine::Log::Error("Missing references: EndPanelBehaviour");
        return;
    }
    // The channel and the delay are taken now; each call waits on its own.
    StartCoroutine(ShowPanelDelayRoutine(channel, delay->Value()));
}

engine::Routine EndPanelBehaviour::ShowPanelDelayRoutine(engine::Ref<VoidChannel> channel, float seconds) {
    co_await engine::WaitForSeconds{seconds};
    if (VoidChannel* c = channel.Get()) c->Raise();
}

}  // namespace Korvane::Managers
