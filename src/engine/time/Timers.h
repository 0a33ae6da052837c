#pragma once
// Invoke: call a component's method after some seconds of game time, by name.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

class Component;

class TimerQueue {
public:
    void Add(Component* host, std::string name, double dueTime, std::function<void()> action);
    void Cancel(const Component* host, std::string_view name);  // every pending call of that name
    void CancelAll(const Component* host);
    bool IsPending(const Component* host, std::string_view name) const;
    // Runs every timer due at `gameTime`, in due order (ties in the order they were set).
    void RunDue(double gameTime);
    void Clear() { timers_.clear(); }
    size_t size() const { return timers_.size(); }

private:
    struct Timer {
        Ref<Component> host;
        const Component* hostKey;
        std::string name;
        double dueTime;
        uint64_t sequence;
        std::function<void()> action;
        bool cancelled = false;
    };
    std::vector<Timer> timers_;
    std::vector<Timer> due_;
    uint64_t nextSequence_ = 0;
};

}  // namespace engine
