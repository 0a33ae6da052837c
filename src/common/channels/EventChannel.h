#pragma once
// An event channel: an asset whose Raise calls every listener that scene data attached, in attachment order.
// Listener rules (owners, raising during a raise, adding and removing during a raise) are CallbackList's.
//
// Listeners take the channel's arguments or none: an int channel may be answered by a handler that ignores the int.
// Adding a kind is one alias line, e.g. `using SoundSetChannel = EventChannel<SoundSet*>;`.
#include "common/channels/CallbackList.h"
#include "engine/core/Object.h"
#include "engine/math/Math.h"

namespace engine {
class GameObject;  // object kinds hold it by weak reference; users include GameObject.h to write one
}  // namespace engine

namespace Korvane {

template <class... Args>
class EventChannel : public engine::Object, private CallbackList<Args...> {
    using Listeners = CallbackList<Args...>;

public:
    EventChannel() = default;

    void Raise(const Args&... args) { Listeners::Invoke(args...); }

    using Listeners::AddListener;
    using Listeners::ListenerCount;
    using Listeners::RemoveAllListeners;
    using Listeners::RemoveListener;
};

// The kinds scene data creates.
using VoidChannel = EventChannel<>;
using IntChannel = EventChannel<int>;
// Carries the object the event is about; it is alive while the channel is raised.
using ObjectChannel = EventChannel<engine::GameObject*>;
using Vector2Channel = EventChannel<engine::Vector2>;

}  // namespace Korvane
