#pragma once
// Runs code for a set time on a host component: a start callback once, an action callback with the elapsed game time
// every frame (or every `step` seconds), and an end callback once the elapsed time passes the delay.
//
//   auto fade = TimedRoutine::CreateRoutine(this, 1.0f, 0, nullptr, [&](float t) { SetAlpha(t); }, OnFaded);
//
// The run lasts until the first frame whose accumulated time exceeds the delay. On that frame the action callback
// reports the overshooting time (in per-frame mode, or when a step is due) and then exactly the delay, and the end
// callback follows while IsRunning is still true. A stopped or interrupted run (its host destroyed or deactivated)
// never calls its end callback and keeps IsRunning true.
//
// A TimedRoutine is a handle: copies share one run, and the run keeps its state alive on its own, so dropping the
// handle does not stop it.
#include <cstdint>
#include <functional>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace Korvane::Utility {

class TimedRoutine {
public:
    using Callback = std::function<void()>;
    using ActionCallback = std::function<void(float)>;

    // Builds a routine with these values and begins it.
    static TimedRoutine CreateRoutine(engine::Component* host, float delay, float step, Callback startCallback,
                                      ActionCallback actionCallback, Callback endCallback);
    // Step 0, no start or action callback, `callback` at the end.
    static TimedRoutine CreateRoutine(engine::Component* host, float delay, Callback callback);

    // Stores the values; starts nothing.
    TimedRoutine(engine::Component* host, float delay, float step, Callback startCallback,
                 ActionCallback actionCallback, Callback endCallback);

    // Starts a run from time 0 on the host; the first step (start callback, end test) runs inside this call.
    void Begin();
    // Stops the run; calls no callback and leaves IsRunning as it is.
    void Stop();
    // A running routine reads the new values at its next step.
    void UpdateTiming(float delay, float step);
    void SetStartCallback(Callback callback);
    void SetActionCallback(ActionCallback callback);
    void SetEndCallback(Callback callback);

    float Duration() const { return state_->_delay; }
    bool IsRunning() const { return state_->_running; }

private:
    // Shared by the handle and the running routine. Callbacks sit behind their own pointers so that a callback that
    // replaces itself while it runs leaves the running one alive until it returns.
    struct State {
        uint64_t _routine = 0;
        bool _running = false;
        engine::Ref<engine::Component> _behaviour;
        float _delay = 0;
        float _time = 0;
        float _step = 0;
        std::shared_ptr<const Callback> _startCallback;
        std::shared_ptr<const ActionCallback> _actionCallback;
        std::shared_ptr<const Callback> _endCallback;
    };

    static engine::Routine Run(std::shared_ptr<State> state);

    std::shared_ptr<State> state_;
};

}  // namespace Korvane::Utility
