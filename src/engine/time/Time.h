#pragma once
// The game clock. The frame loop advances it; everything else reads it.
// Time scale 0 stops game time (waits in game seconds, tweens, physics), never real time.
#include <cmath>

namespace engine {

struct TimeState {
    float deltaTime = 0;
    float unscaledDeltaTime = 0;
    double time = 0;
    double unscaledTime = 0;
    double fixedTime = 0;
    float timeScale = 1;
    float fixedDeltaTime = 0.02f;
    long frameCount = 0;
    bool inFixedStep = false;
};

class Time {
public:
    static constexpr float kMaximumDeltaTime = 1.0f / 3.0f;  // a long hitch never becomes a huge step

    // Scaled frame time; inside a fixed step it is fixedDeltaTime.
    static float deltaTime() { return state_.inFixedStep ? state_.fixedDeltaTime : state_.deltaTime; }
    static float unscaledDeltaTime() { return state_.unscaledDeltaTime; }
    // Game seconds since start; inside a fixed step it is the fixed step's time.
    static float time() { return static_cast<float>(state_.inFixedStep ? state_.fixedTime : state_.time); }
    static double timeAsDouble() { return state_.inFixedStep ? state_.fixedTime : state_.time; }
    static float unscaledTime() { return static_cast<float>(state_.unscaledTime); }
    static double unscaledTimeAsDouble() { return state_.unscaledTime; }
    static float fixedTime() { return static_cast<float>(state_.fixedTime); }
    static float timeScale() { return state_.timeScale; }
    // Negative or non-finite scales stop game time (an infinite one would run fixed steps for ever).
    static void SetTimeScale(float scale) { state_.timeScale = std::isfinite(scale) && scale > 0 ? scale : 0; }
    static float fixedDeltaTime() { return state_.fixedDeltaTime; }
    static void SetFixedDeltaTime(float dt) { state_.fixedDeltaTime = dt; }
    static long frameCount() { return state_.frameCount; }
    static bool inFixedTimeStep() { return state_.inFixedStep; }

    // Frame-loop side.
    static void Reset();
    // Starts a frame of `unscaledSeconds` real time; returns the scaled delta.
    static float BeginFrame(float unscaledSeconds);
    // True while another fixed step is due this frame; advances fixed time when it is.
    static bool NextFixedStep();
    static void EndFixedStep() { state_.inFixedStep = false; }

private:
    static inline TimeState state_{};
};

}  // namespace engine
