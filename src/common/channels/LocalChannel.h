#pragma once
// A parameterless channel that belongs to one scene object (for moments that concern only that object's own
// components). Same listener rules as EventChannel; the listeners go with the component.
#include <utility>

#include "common/channels/CallbackList.h"
#include "engine/core/Component.h"

namespace Korvane {

class LocalChannel : public engine::Component {
public:
    void Raise() { listeners_.Invoke(); }

    template <class... A>
    ListenerToken AddListener(A&&... args) {
        return listeners_.AddListener(std::forward<A>(args)...);
    }
    bool RemoveListener(ListenerToken token) { return listeners_.RemoveListener(token); }
    int RemoveListener(const engine::Object* owner) { return listeners_.RemoveListener(owner); }
    void RemoveAllListeners() { listeners_.RemoveAllListeners(); }
    int ListenerCount() const { return listeners_.ListenerCount(); }

private:
    CallbackList<> listeners_;
};

}  // namespace Korvane
