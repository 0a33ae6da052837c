#include "engine/time/Time.h"

#include <algorithm>
#include <cmath>

namespace engine {

void Time::Reset() { state_ = TimeState{}; }

float Time::BeginFrame(float unscaledSeconds) {
    // A non-finite frame time counts as none: once in the clock it would stay there (and an infinite game time
    // would run fixed steps for ever).
    const float unscaled = std::isfinite(unscaledSeconds) ? std::clamp(unscaledSeconds, 0.0f, kMaximumDeltaTime) : 0.0f;
    state_.unscaledDeltaTime = unscaled;
    state_.unscaledTime += unscaled;
    state_.deltaTime = unscaled * state_.timeScale;
    state_.time += state_.deltaTime;
    ++state_.frameCount;
    return state_.deltaTime;
}

bool Time::NextFixedStep() {
    // Fixed time follows game time in whole steps; the small tolerance keeps 1/60 s frames from
    // losing a step to rounding.
    const double next = state_.fixedTime + state_.fixedDeltaTime;
    if (state_.fixedDeltaTime <= 0 || next > state_.time + 1e-7) {
        state_.inFixedStep = false;
        return false;
    }
    state_.fixedTime = next;
    state_.inFixedStep = true;
    return true;
}

}  // namespace engine
