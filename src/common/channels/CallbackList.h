#pragma once
// An ordered list of handlers invoked together: the heart of every channel, variable notification and callback
// field of the game.
//
// Rules every user relies on:
// - Handlers run in the order they were attached.
// - A handler may be bound to an owner (usually the component that handles it). Once the owner is destroyed the
//   handler is dropped and never called again. A handler without an owner is always alive (scene wiring).
// - A handler attached while the list is being invoked is not called by that invocation (a later one calls it).
// - A handler removed while the list is being invoked is not called afterwards in it.
// - Invoking the list from inside one of its handlers works; the inner invocation runs to completion first.
// - A handler may destroy the list itself (for example DestroyImmediate on the object whose component holds it):
//   the running invocations stop there, and nothing touches the list again (nor may that handler, after it).
// - An owner that is inactive or disabled still gets its calls: wiring reaches hidden panels and paused objects too.
// Invoking allocates nothing; attaching allocates (it is wiring, not per-frame work).
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Object.h"

namespace Korvane {

// Names one attached handler so that it can be removed later. A default token names nothing.
struct ListenerToken {
    uint64_t value = 0;
    bool IsNull() const { return value == 0; }
    friend bool operator==(ListenerToken a, ListenerToken b) = default;
};

// Something that can handle an invocation carrying Args: it takes the arguments, or ignores them by taking none.
template <class F, class... Args>
concept HandlerFor = !std::is_member_pointer_v<std::decay_t<F>> &&
                     (std::is_invocable_v<std::decay_t<F>&, const Args&...> ||
                      std::is_invocable_v<std::decay_t<F>&>);

template <class... Args>
class CallbackList {
public:
    using Handler = std::function<void(const Args&...)>;

    CallbackList() = default;
    CallbackList(const CallbackList&) = delete;
    CallbackList& operator=(const CallbackList&) = delete;
    ~CallbackList() {
        if (destroyedFlag_) *destroyedFlag_ = true;
    }

    // A handler bound to `owner` (null: always alive).
    template <class F>
        requires HandlerFor<F, Args...>
    ListenerToken AddListener(const engine::Object* owner, F&& handler) {
        return Attach(owner, Wrap(std::forward<F>(handler)));
    }

    // A handler that lives as long as the list (scene wiring with no component behind it).
    template <class F>
        requires HandlerFor<F, Args...>
    ListenerToken AddListener(F&& handler) {
        return Attach(nullptr, Wrap(std::forward<F>(handler)));
    }

    // A member of `owner` as the handler, bound to `owner`: AddListener(this, &TilesHandler::OnLevelLoad).
    // The member takes the arguments or none.
    template <class Owner, class Method>
        requires std::is_member_function_pointer_v<Method> &&
                 (std::is_invocable_v<Method, Owner*, const Args&...> || std::is_invocable_v<Method, Owner*>)
    ListenerToken AddListener(Owner* owner, Method method) {
        if constexpr (std::is_invocable_v<Method, Owner*, const Args&...>)
            return Attach(owner, [owner, method](const Args&... args) { std::invoke(method, owner, args...); });
        else
            return Attach(owner, [owner, method](const Args&...) { std::invoke(method, owner); });
    }

    // Removes the handler the token names; false when it is not (or no longer) attached.
    bool RemoveListener(ListenerToken token) {
        for (size_t i = 0; i < entries_.size(); ++i) {
            Entry& entry = *entries_[i];
            if (entry.token != token.value || entry.removed) continue;
            Drop(i);
            return true;
        }
        return false;
    }

    // Removes every handler bound to `owner`; returns how many were removed.
    int RemoveListener(const engine::Object* owner) {
        if (owner == nullptr) return 0;
        const engine::ObjectId id = owner->GetInstanceID();
        int removed = 0;
        for (size_t i = entries_.size(); i-- > 0;) {
            Entry& entry = *entries_[i];
            if (entry.removed || entry.owner != id) continue;
            Drop(i);
            ++removed;
        }
        return removed;
    }

    void RemoveAllListeners() {
        for (size_t i = entries_.size(); i-- > 0;)
            if (!entries_[i]->removed) Drop(i);
    }

    // Handlers that an invocation now would call (attached, not removed, owner alive).
    int ListenerCount() const {
        int count = 0;
        for (const auto& entry : entries_)
            if (IsLive(*entry)) ++count;
        return count;
    }

    void Invoke(const Args&... args) {
        // Handlers attached from here on sit past `count`; each entry lives on the heap, so growing the list during a
        // handler never moves the handler that is running. Entries are only freed once no invocation is running.
        const size_t count = entries_.size();
        InvocationScope scope(*this);
        for (size_t i = 0; i < count; ++i) {
            Entry& entry = *entries_[i];
            if (entry.removed) continue;
            if (!OwnerAlive(entry)) {
                entry.removed = true;
                hasGarbage_ = true;
                continue;
            }
            entry.handler(args...);
            if (scope.ListDestroyed()) return;
        }
    }

private:
    struct Entry {
        Handler handler;
        engine::ObjectId owner;  // null: no owner, always alive
        uint64_t token = 0;
        bool removed = false;
    };

    // Counts nested invocations and frees dropped entries when the outermost one ends. Each scope lends the list a
    // flag on its own stack that the list's destructor raises; a destroyed list is never touched again, and the news
    // is passed on to the enclosing invocation.
    class InvocationScope {
    public:
        explicit InvocationScope(CallbackList& list) : list_(list), outerFlag_(list.destroyedFlag_) {
            list_.destroyedFlag_ = &destroyed_;
            ++list_.depth_;
        }
        ~InvocationScope() {
            if (destroyed_) {
                if (outerFlag_) *outerFlag_ = true;
                return;
            }
            list_.destroyedFlag_ = outerFlag_;
            if (--list_.depth_ == 0 && list_.hasGarbage_) list_.Compact();
        }
        InvocationScope(const InvocationScope&) = delete;
        InvocationScope& operator=(const InvocationScope&) = delete;

        bool ListDestroyed() const { return destroyed_; }

    private:
        CallbackList& list_;
        bool* outerFlag_;
        bool destroyed_ = false;
    };

    template <class F>
    static Handler Wrap(F&& handler) {
        if constexpr (std::is_invocable_v<std::decay_t<F>&, const Args&...>)
            return Handler(std::forward<F>(handler));
        else
            return [fn = std::forward<F>(handler)](const Args&...) mutable { fn(); };
    }

    static bool OwnerAlive(const Entry& entry) {
        return entry.owner.IsNull() || engine::ObjectRegistry::Find(entry.owner) != nullptr;
    }
    static bool IsLive(const Entry& entry) { return !entry.removed && OwnerAlive(entry); }

    ListenerToken Attach(const engine::Object* owner, Handler handler) {
        if (depth_ == 0) Compact();  // also sheds handlers of owners that died since the last invocation
        auto entry = std::make_unique<Entry>();
        entry->handler = std::move(handler);
        entry->owner = owner ? owner->GetInstanceID() : engine::ObjectId{};
        entry->token = nextToken_++;
        const ListenerToken token{entry->token};
        entries_.push_back(std::move(entry));
        return token;
    }

    // While an invocation runs the entry is only marked: its handler may be the one running.
    void Drop(size_t index) {
        if (depth_ > 0) {
            entries_[index]->removed = true;
            hasGarbage_ = true;
        } else {
            entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(index));
        }
    }

    void Compact() {
        std::erase_if(entries_, [](const std::unique_ptr<Entry>& entry) { return !IsLive(*entry); });
        hasGarbage_ = false;
    }

    std::vector<std::unique_ptr<Entry>> entries_;
    uint64_t nextToken_ = 1;
    int depth_ = 0;
    bool hasGarbage_ = false;
    bool* destroyedFlag_ = nullptr;  // the innermost running invocation's flag
};

// The callback-list fields components expose to scene data: plain moments and moments carrying a float.
using VoidCallbackList = CallbackList<>;
using FloatCallbackList = CallbackList<float>;

}  // namespace Korvane
