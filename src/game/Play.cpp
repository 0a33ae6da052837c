#include <chrono>
#include <iostream>

#include "engine/app/HeadlessApp.h"
#include "engine/audio/AudioDevice.h"
#include "engine/haptics/Haptics.h"
#include "engine/haptics/SdlHaptics.h"
#include "engine/app/SdlApplication.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/input/SdlInput.h"
#include "engine/log/Log.h"
#include "engine/random/Random.h"
#include "engine/render/AppRendering.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/ArtCache.h"
#include "engine/ui/UiRenderer.h"
#include "engine/settings/Settings.h"
#include "common/Singleton.h"
#include "flow/Analytics.h"
#include "game/Commands.h"
#include "game/GameScene.h"
#include "game/PlayAutopilot.h"
#include "game/PlayPicture.h"
#include "game/PlayScene.h"
#if TILELEAP_DEVELOPMENT_BUILD
#include "game/dev/GameOverlay.h"
#endif

namespace {

// Analytics is on when asked for on the command line or switched on in the stored settings.
void StartAnalytics(const CommandLine& commandLine, engine::Settings& settings) {
    if (!commandLine.analytics && settings.GetInt("analyticsON", 0) != 1) return;
    if (!settings.saving()) {
        engine::Log::Warning("analytics: no data folder to write analytics.jsonl in; analytics stays off");
        return;
    }
    Korvane::Analytics::Create(settings.folder() / "analytics.jsonl");
}

int RunHeadless(const CommandLine& commandLine) {
    if (commandLine.frames < 0) {
        std::cerr << "tileleap: --headless needs --frames N\n";
        return 2;
    }
    engine::HeadlessApp app;
    // The null renderer draws nothing but answers visibility as the GL one would.
    std::unique_ptr<engine::RenderSystem> render = engine::RenderSystem::CreateNull();
    render->AttachToEngine(app.engine(), {});
    int status = 0;
    {
        GameScene game(app.engine(), PlaySceneOptions(commandLine));
        status = CheckPlayScene(game, commandLine);
        if (status == 0 && commandLine.autoplay)
            RunAutoplay(game, app, commandLine.frames, AutoplayPlaysOn(commandLine));
        else if (status == 0)
            app.RunFrames(commandLine.frames, 1.0f / 60.0f);
        SingletonBase::NotifyApplicationQuit();
    }
    app.engine().onRender = nullptr;
    return status;
}

// Reports how long the first picture took from the start of play (in the debug log).
void ReportFirstFrame(engine::Engine& engine, std::chrono::steady_clock::time_point started) {
    engine.onRender = [draw = std::move(engine.onRender), started, reported = false]() mutable {
        draw();
        if (reported) return;
        reported = true;
        const std::chrono::duration<double, std::milli> elapsed = std::chrono::steady_clock::now() - started;
        engine::Log::Debug("first frame shown {:.0f} ms after start", elapsed.count());
    };
}

int RunWindowed(const CommandLine& commandLine, std::chrono::steady_clock::time_point started) {
    engine::SdlApplication app;
    if (const int code = app.Open({})) return code;
    std::string error;
    std::unique_ptr<engine::RenderSystem> render = engine::RenderSystem::CreateGl(error);
    if (!render) {
        std::cerr << "no display: run with --headless (the renderer could not start: " << error << ")\n";
        return engine::SdlApplication::kNoDisplayExitCode;
    }
    engine::UiRenderer::Install();
    engine::SdlInput input;
    app.AddEventListener([&input](const SDL_Event& event) { input.HandleEvent(event); });
    // Sound and controller rumble; without a sound card or a controller the game runs on without them.
    engine::AudioDevice audio;
    engine::SdlHaptics haptics;
    engine::Haptics::SetBackend(&haptics);
    app.AddEventListener([&haptics](const SDL_Event& event) { haptics.HandleEvent(event); });
    auto resize = [&](int width, int height) {
        input.SetScreenSize(engine::Vector2(static_cast<float>(width), static_cast<float>(height)));
        int windowWidth = 0, windowHeight = 0;
        app.GetWindowSize(windowWidth, windowHeight);
        input.SetWindowSize(engine::Vector2(static_cast<float>(windowWidth), static_cast<float>(windowHeight)));
    };
    int width = 0, height = 0;
    app.GetDrawableSize(width, height);
    resize(width, height);
    app.onResize = resize;

    engine::Engine engine;
    engine::Input::SetBackend(&input);
    int status = 0;
    {
        GameScene game(engine, PlaySceneOptions(commandLine));
        status = CheckPlayScene(game, commandLine);
        engine::ConnectToApplication(*render, app, engine);
        ReportFirstFrame(engine, started);
#if TILELEAP_DEVELOPMENT_BUILD
        GameOverlay overlay(app, game, GameOverlayOptionsFor(commandLine));  // F1
#endif
        if (status == 0) app.Run(engine, commandLine.frames);
        SingletonBase::NotifyApplicationQuit();
        engine.onRender = nullptr;
    }
    engine::Input::SetBackend(nullptr);
    engine::Haptics::SetBackend(nullptr);
    return status;
}

}  // namespace

int RunPlay(const CommandLine& commandLine) {
    const auto started = std::chrono::steady_clock::now();
    if (commandLine.seed) engine::Random::InitState(*commandLine.seed);
    // A picture of the game, for looks and for checking a machine's GL; it keeps no progress.
    if (!commandLine.screenshotPath.empty()) return RunPicture(commandLine);
    engine::Settings& settings = engine::Settings::Install(engine::Settings::Open());
    // Every line of the run goes to the log file in the data folder; the terminal shows what --log-level asks.
    // Only the game that holds the folder keeps a log there, and the interface's pictures painted once per build.
    if (settings.saving()) {
        if (auto problem = engine::Log::OpenFile(settings.folder())) engine::Log::Warning("log: {}", *problem);
        engine::ArtCache::SetFolder(settings.folder() / "cache");
    }
    StartAnalytics(commandLine, settings);
    const int status = commandLine.headless ? RunHeadless(commandLine) : RunWindowed(commandLine, started);
    Korvane::Analytics::Shutdown();
    settings.Save();
    engine::Log::CloseFile();
    return status;
}
