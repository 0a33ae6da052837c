#pragma once
// Invoke: call a component's method after some seconds of game time, by name.
//
// Setting a timer allocates nothing once the queue has grown to the number in flight: names are interned (each
// distinct name is stored once, the first time it is used, in a block of room the queue has from the start) and a
// member function is kept as a pointer, not wrapped in a std::function.
#include <array>
#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

class Component;

class TimerQueue {
public:
    using Method = void (Component::*)();
    TimerQueue();
    TimerQueue(const TimerQueue&) = delete;  // interned names point into the queue itself
    TimerQueue& operator=(const TimerQueue&) = delete;
    void Add(Component* host, std::string_view name, double dueTime, Method method);
    void Add(Component* host, std::string_view name, double dueTime, std::function<void()> action);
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
        std::string_view name;  // interned: lives as long as the queue
        double dueTime;
        uint64_t sequence;
        Method method;  // called on the host when set, else `action`
        std::function<void()> action;
        bool cancelled = false;
    };
    std::string_view Intern(std::string_view name);

    // The names: views into `nameRoom_` while it has room, then into `overflowNames_` (a deque, so that interned
    // names never move).
    std::array<char, 8192> nameRoom_{};
    size_t nameRoomUsed_ = 0;
    std::vector<std::string_view> names_;
    std::deque<std::string> overflowNames_;
    std::vector<Timer> timers_;
    std::vector<Timer> due_;
    uint64_t nextSequence_ = 0;
};

}  // namespace engine
