#pragma once
// Routines: C++20 coroutines hosted by a component, stepped once per frame after the timers.
//
//   Routine Blink() { for (;;) { Toggle(); co_await WaitForSeconds{0.5f}; } }
//   StartCoroutine(Blink());
//
// The first step runs inside StartCoroutine. A routine stops when it returns, when its host is destroyed or
// deactivated, or when stopped by id.
//
// A routine's frame comes from a pool of frames that ended before it, so that a component starting a short routine
// every frame allocates nothing once the pool holds as many frames of that size as run at once.
#include <coroutine>
#include <cstddef>
#include <exception>
#include <functional>

namespace engine {

enum class WaitKind { None, NextFrame, GameSeconds, RealSeconds, Until };

struct RoutineWait {
    WaitKind kind = WaitKind::None;
    double until = 0;                 // game or real time at which the wait ends
    long frameSet = 0;                // frame on which the wait began: a wait never ends on that frame
    std::function<bool()> predicate;  // for WaitUntil
};

struct Routine {
    struct promise_type {
        RoutineWait wait;
        static void* operator new(std::size_t size);
        static void operator delete(void* frame, std::size_t size) noexcept;
        Routine get_return_object() { return Routine{std::coroutine_handle<promise_type>::from_promise(*this)}; }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }
    };

    Routine() = default;
    explicit Routine(std::coroutine_handle<promise_type> h) : handle(h) {}
    Routine(Routine&& other) noexcept : handle(other.handle) { other.handle = {}; }
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            if (handle) handle.destroy();
            handle = other.handle;
            other.handle = {};
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    ~Routine() {
        if (handle) handle.destroy();
    }
    std::coroutine_handle<promise_type> Release() {
        auto h = handle;
        handle = {};
        return h;
    }

    std::coroutine_handle<promise_type> handle;
};

namespace detail {
void BeginWait(RoutineWait& wait, WaitKind kind, double seconds);
}

// Resumes on the next frame.
struct WaitForNextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<Routine::promise_type> h) const {
        detail::BeginWait(h.promise().wait, WaitKind::NextFrame, 0);
    }
    void await_resume() const noexcept {}
};

// Resumes on the first frame at least `seconds` of game time later (held while the time scale is 0).
struct WaitForSeconds {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<Routine::promise_type> h) const {
        detail::BeginWait(h.promise().wait, WaitKind::GameSeconds, seconds);
    }
    void await_resume() const noexcept {}
};

// Resumes on the first frame at least `seconds` of real time later, whatever the time scale.
struct WaitForSecondsRealtime {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<Routine::promise_type> h) const {
        detail::BeginWait(h.promise().wait, WaitKind::RealSeconds, seconds);
    }
    void await_resume() const noexcept {}
};

// Resumes on the first later frame on which the predicate holds.
struct WaitUntil {
    std::function<bool()> predicate;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<Routine::promise_type> h) {
        detail::BeginWait(h.promise().wait, WaitKind::Until, 0);
        h.promise().wait.predicate = std::move(predicate);
    }
    void await_resume() const noexcept {}
};

}  // namespace engine
