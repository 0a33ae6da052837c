/*
 * Ticks an engine, its own or the caller's, through equal frames, and keeps a scripted input back
 * end installed for as long as the app lives.
 */
#include "engine/app/HeadlessApp.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/log/Log.h"

namespace engine {

HeadlessApp::HeadlessApp() : ownedEngine_(std::make_unique<Engine>()), engine_(ownedEngine_.get()) {
    previousBackend_ = Input::backend();
    input_.Install();
}

HeadlessApp::HeadlessApp(Engine& engine) : engine_(&engine) {
    previousBackend_ = Input::backend();
    input_.Install();
}

HeadlessApp::~HeadlessApp() {
    if (Input::backend() == &input_) Input::SetBackend(previousBackend_);
    // Reset by hand, because member order alone would destroy input_ before the engine.
    ownedEngine_.reset();
}

int HeadlessApp::RunFrames(int frames, float frameSeconds) {
    if (!std::isfinite(frameSeconds) || frameSeconds < 0) {
        Log::Error("headless app: the frame time must be a finite number of seconds, 0 or more (got {})",
                   frameSeconds);
        return 0;
    }
    int ran = 0;
    while (ran < frames && !quitRequested_) {
        engine_->Tick(frameSeconds);
        ++framesRun_;
        if (onFrame) onFrame(ran);
        ++ran;
    }
    // A quit requested before the run is used up here too, after zero frames.
    quitRequested_ = false;
    return ran;
}

}  // namespace engine
