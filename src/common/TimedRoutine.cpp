/*
 * Runs a timed coroutine on a host component: a start callback, actions along the way, then a last
 * action and an end callback once the delay has passed. CreateRoutine fills a State and Begin
 * launches it if the host is alive and active. The handle and the coroutine share that State, so
 * callbacks and timing changed through the handle reach a run already under way.
 */
#include "common/TimedRoutine.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/time/Time.h"

namespace Korvane::Utility {

namespace {

// An empty callback becomes a null pointer, so Run needs only one test before calling.
template <class F>
std::shared_ptr<const F> Hold(F callback) {
    if (!callback) return nullptr;
    return std::make_shared<const F>(std::move(callback));
}

}  // namespace

TimedRoutine TimedRoutine::CreateRoutine(engine::Component* host, float delay, float step, Callback startCallback,
                                         ActionCallback actionCallback, Callback endCallback) {
    TimedRoutine routine(host, delay, step, std::move(startCallback), std::move(actionCallback),
                         std::move(endCallback));
    routine.Begin();
    return routine;
}

// A plain delayed call: with no action callback, the step of 0 only means time is checked every
// frame.
TimedRoutine TimedRoutine::CreateRoutine(engine::Component* host, float delay, Callback callback) {
    return CreateRoutine(host, delay, 0, nullptr, nullptr, std::move(callback));
}

TimedRoutine::TimedRoutine(engine::Component* host, float delay, float step, Callback startCallback,
                           ActionCallback actionCallback, Callback endCallback)
    : state_(std::make_shared<State>()) {
    state_->_behaviour = host;
    state_->_delay = delay;
    state_->_step = step;
    state_->_startCallback = Hold(std::move(startCallback));
    state_->_actionCallback = Hold(std::move(actionCallback));
    state_->_endCallback = Hold(std::move(endCallback));
}

void TimedRoutine::Begin() {
    engine::Component* host = state_->_behaviour.Get();
    if (host == nullptr) {
        engine::Log::Warning("TimedRoutine: its host component is gone; nothing was started");
        return;
    }
    if (!host->isActiveAndEnabled()) {
        engine::Log::Warning("TimedRoutine: host '{}' is inactive; nothing was started", host->gameObject()->name);
        return;
    }
    state_->_routine = host->StartCoroutine(Run(state_));
}

void TimedRoutine::Stop() {
    if (engine::Component* host = state_->_behaviour.Get()) host->StopCoroutine(state_->_routine);
}

// A new delay counts from the next check, against the time already elapsed. A new step does not
// switch a run between per-frame and stepped mode.
void TimedRoutine::UpdateTiming(float delay, float step) {
    state_->_delay = delay;
    state_->_step = step;
}

void TimedRoutine::SetStartCallback(Callback callback) { state_->_startCallback = Hold(std::move(callback)); }
void TimedRoutine::SetActionCallback(ActionCallback callback) { state_->_actionCallback = Hold(std::move(callback)); }
void TimedRoutine::SetEndCallback(Callback callback) { state_->_endCallback = Hold(std::move(callback)); }

// Taking the shared pointer by value keeps the State alive for the coroutine even after the handle
// is gone.
engine::Routine TimedRoutine::Run(std::shared_ptr<State> s) {
    s->_running = true;
    s->_time = 0;
    // The local copy of the pointer keeps the function alive while it runs, even if it replaces
    // itself through the setter. The action and end calls below do the same.
    if (auto start = s->_startCallback) (*start)();

    const bool perFrame = s->_step <= 0;  // chosen once per run
    float stepCounter = 0;
    for (;;) {
        // The comparison is strict and time starts at 0, so a delay of 0 still waits for at least
        // one frame.
        if (s->_time > s->_delay) {
            // The last action gets the exact delay, not the overshot time: per frame, with delay 1
            // and frames of 0.4, the actions receive 0.4, 0.8, 1.2 and then 1.
            if (auto action = s->_actionCallback) (*action)(s->_delay);
            if (auto end = s->_endCallback) (*end)();
            s->_running = false;
            co_return;
        }
        co_await engine::WaitForNextFrame{};

        const float frameTime = engine::Time::deltaTime();
        if (perFrame) {
            s->_time += frameTime;
            if (auto action = s->_actionCallback) (*action)(s->_time);
        } else {
            stepCounter += frameTime;
            s->_time += frameTime;
            if (stepCounter >= s->_step) {
                // The excess is dropped, not carried over: a step of 0.1 with frames of 0.04 acts
                // every third frame, about 0.12 apart.
                stepCounter = 0;
                if (auto action = s->_actionCallback) (*action)(s->_time);
            }
        }
    }
}

}  // namespace Korvane::Utility
