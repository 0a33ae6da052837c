#pragma once
// Runs the engine without a window: a fixed number of frames of a fixed frame time, as fast as the
// machine allows. Used by `tileleap play --headless --frames N`, the simulator and tests.
//
//   HeadlessApp app;                      // owns an Engine (or: HeadlessApp app(engine);)
//   app.onFrame = [&](int frame) { if (done()) app.RequestQuit(); };
//   app.RunFrames(600);
//
// While the app lives its ScriptedInput is the input back end, so runs are repeatable; tests can
// script it through input().
#include <functional>
#include <memory>

#include "engine/input/ScriptedInput.h"

namespace engine {

class Engine;

class HeadlessApp {
public:
    // Owns a new Engine (only one engine may exist at a time).
    HeadlessApp();
    // Drives an engine that the caller owns and keeps alive longer than the app.
    explicit HeadlessApp(Engine& engine);
    ~HeadlessApp();
    HeadlessApp(const HeadlessApp&) = delete;
    HeadlessApp& operator=(const HeadlessApp&) = delete;

    Engine& engine() { return *engine_; }
    ScriptedInput& input() { return input_; }

    // Runs up to `frames` frames of `frameSeconds` real time each and returns how many ran: fewer when
    // a quit was requested (the request is then used up). A negative or non-finite frame time is
    // refused with an error and runs nothing.
    int RunFrames(int frames, float frameSeconds = 1.0f / 60.0f);
    // Stops the run before its next frame; may be called from inside a frame or from onFrame.
    void RequestQuit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }
    // Frames run by this app so far, over all runs.
    long framesRun() const { return framesRun_; }

    // Called after each frame with the index of that frame within the current run (0 for the first).
    std::function<void(int)> onFrame;

private:
    std::unique_ptr<Engine> ownedEngine_;
    Engine* engine_ = nullptr;
    ScriptedInput input_;
    InputBackend* previousBackend_ = nullptr;
    bool quitRequested_ = false;
    long framesRun_ = 0;
};

}  // namespace engine
