#include "engine/core/Timers.h"

#include <algorithm>

#include "engine/core/Component.h"

namespace engine {

// Room for many pending calls from the start: a frame that sets more of them than any frame before would otherwise
// grow the lists in the middle of play.
TimerQueue::TimerQueue() {
    constexpr size_t kPendingTimers = 256;
    timers_.reserve(kPendingTimers);
    due_.reserve(kPendingTimers);
    constexpr size_t kDistinctNames = 256;
    names_.reserve(kDistinctNames);
}

std::string_view TimerQueue::Intern(std::string_view name) {
    // Few distinct names exist (one per timer in the code), so a scan is quicker than hashing.
    for (std::string_view known : names_)
        if (known == name) return known;
    if (name.size() <= nameRoom_.size() - nameRoomUsed_) {
        char* at = nameRoom_.data() + nameRoomUsed_;
        std::copy(name.begin(), name.end(), at);
        nameRoomUsed_ += name.size();
        return names_.emplace_back(at, name.size());
    }
    return names_.emplace_back(overflowNames_.emplace_back(name));
}

void TimerQueue::Add(Component* host, std::string_view name, double dueTime, Method method) {
    timers_.push_back(Timer{Ref<Component>(host), host, Intern(name), dueTime, nextSequence_++, method, {}});
}

void TimerQueue::Add(Component* host, std::string_view name, double dueTime, std::function<void()> action) {
    timers_.push_back(
        Timer{Ref<Component>(host), host, Intern(name), dueTime, nextSequence_++, nullptr, std::move(action)});
}

void TimerQueue::Cancel(const Component* host, std::string_view name) {
    for (Timer& t : timers_)
        if (t.hostKey == host && t.name == name) t.cancelled = true;
    for (Timer& t : due_)
        if (t.hostKey == host && t.name == name) t.cancelled = true;
}

void TimerQueue::CancelAll(const Component* host) {
    for (Timer& t : timers_)
        if (t.hostKey == host) t.cancelled = true;
    for (Timer& t : due_)
        if (t.hostKey == host) t.cancelled = true;
}

bool TimerQueue::IsPending(const Component* host, std::string_view name) const {
    return std::any_of(timers_.begin(), timers_.end(), [&](const Timer& t) {
        return !t.cancelled && t.hostKey == host && t.name == name && t.host;
    });
}

void TimerQueue::RunDue(double gameTime) {
    // Move the due ones out first: an action may set new timers (those wait for a later frame).
    // Done by hand so that a frame with nothing due allocates nothing.
    due_.clear();
    size_t kept = 0;
    for (size_t i = 0; i < timers_.size(); ++i) {
        Timer& t = timers_[i];
        if (t.cancelled) continue;
        if (t.dueTime <= gameTime) {
            due_.push_back(std::move(t));
        } else {
            if (kept != i) timers_[kept] = std::move(t);
            ++kept;
        }
    }
    timers_.erase(timers_.begin() + static_cast<std::ptrdiff_t>(kept), timers_.end());
    std::sort(due_.begin(), due_.end(), [](const Timer& a, const Timer& b) {
        return a.dueTime != b.dueTime ? a.dueTime < b.dueTime : a.sequence < b.sequence;
    });
    for (size_t i = 0; i < due_.size(); ++i) {
        Timer& t = due_[i];
        if (t.cancelled || !t.host) continue;  // a destroyed host's timers die with it
        if (t.method) {
            (t.host.Get()->*t.method)();
        } else {
            auto action = std::move(t.action);
            action();
        }
    }
    due_.clear();
}

}  // namespace engine
