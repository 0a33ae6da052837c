// `tileleap replay FILE [--window]`: plays a recorded race again and checks it bit for bit (RaceReplay), headless
// on the null renderer, or drawn into a window at the recorded screen size and at the recorded pace.
#include <SDL.h>

#include <iostream>

#include "common/Singleton.h"
#include "engine/app/HeadlessApp.h"
#include "engine/app/SdlApplication.h"
#include "engine/core/Engine.h"
#include "engine/render/RenderSystem.h"
#include "engine/settings/Settings.h"
#include "game/Commands.h"
#include "game/GlWindow.h"
#include "game/replay/RaceReplay.h"

namespace {

// Runs the replay to its end; 0 when it matched the recording.
int Finish(RaceReplay& replay) {
    while (replay.RunFrame()) {
    }
    if (!replay.mismatch().empty()) {
        std::cerr << "tileleap: replay: " << replay.mismatch() << "\n";
        return 1;
    }
    std::cout << replay.Summary() << "the replay reproduces the recording bit for bit\n";
    return 0;
}

int ReplayHeadless(const Recording& recording) {
    engine::HeadlessApp app;
    std::unique_ptr<engine::RenderSystem> render = engine::RenderSystem::CreateNull();
    render->AttachToEngine(app.engine(), {});  // at the scripted screen's size, as the recorded run's input had it
    RaceReplay replay(recording, app);
    const int status = Finish(replay);
    SingletonBase::NotifyApplicationQuit();
    return status;
}

// The screen the recorded run started on (its first frame's), 540 x 960 when it did not say.
engine::Vector2 FirstScreen(const Recording& recording) {
    for (const RecordedEvent& e : recording.events) {
        if (e.frame > 0) break;
        if (e.kind == RecordedEvent::Kind::Screen) return e.at;
    }
    return {540, 960};
}

int ReplayInWindow(const Recording& recording) {
    engine::SdlApplication app;
    engine::SdlAppOptions window;
    window.title = "Tileleap replay";
    const engine::Vector2 screen = FirstScreen(recording);
    window.width = static_cast<int>(screen.x);
    window.height = static_cast<int>(screen.y);
    window.vsync = false;  // the replay keeps the recorded pace itself
    int status = 0;
    std::unique_ptr<engine::RenderSystem> render = OpenGlWindow(app, window, "tileleap: replay", status);
    if (!render) return status;
    engine::Engine engine;
    {
        // The scripted input, fed from the recording: the window's own mouse and keys play no part.
        engine::HeadlessApp driver(engine);
        // Drawn at the recorded screen size whatever the window's, so that what is visible is what it was.
        render->AttachToEngine(engine, {}, [&app] { app.SwapBuffers(); });
        engine.onFrameStart = [&app] { app.PumpEvents(); };
        RaceReplay replay(recording, driver);
        const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
        const Uint64 start = SDL_GetPerformanceCounter();
        double recordedSeconds = 0;
        while (!app.quitRequested()) {
            recordedSeconds += replay.frameTime();
            if (!replay.RunFrame()) break;
            // The recorded pace: wait out what the machine ran ahead of it.
            const double real = static_cast<double>(SDL_GetPerformanceCounter() - start) / frequency;
            if (recordedSeconds > real) SDL_Delay(static_cast<Uint32>((recordedSeconds - real) * 1000.0));
        }
        if (app.quitRequested() && replay.mismatch().empty() && replay.framesRun() < recording.result.frames) {
            std::cerr << "tileleap: replay: the window was closed at frame " << replay.framesRun() << " of "
                      << recording.result.frames << ": the race was not checked to its end\n";
            status = 1;
        } else {
            status = Finish(replay);
        }
        SingletonBase::NotifyApplicationQuit();
    }
    return status;
}

}  // namespace

int RunReplay(const CommandLine& commandLine) {
    const RecordingRead read = ReadRecording(commandLine.files.front());
    if (!read.recording) {
        std::cerr << "tileleap: replay: " << read.error << "\n";
        return 1;
    }
    // The recorded run's settings, in memory: a replay never reads or moves the player's own.
    engine::Settings::Install(engine::Settings());
    const int status = commandLine.window ? ReplayInWindow(*read.recording) : ReplayHeadless(*read.recording);
    engine::Settings::Uninstall();
    return status;
}
