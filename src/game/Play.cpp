#include <algorithm>
#include <iostream>
#include <optional>
#include <string>

#include "common/Singleton.h"
#include "engine/app/HeadlessApp.h"
#include "engine/app/SdlApplication.h"
#include "engine/app/StartupTimeline.h"
#include "engine/audio/AudioDevice.h"
#include "engine/core/Engine.h"
#include "engine/haptics/Haptics.h"
#include "engine/haptics/SdlHaptics.h"
#include "engine/input/Input.h"
#include "engine/input/SdlInput.h"
#include "engine/log/Log.h"
#include "engine/random/Random.h"
#include "engine/render/AppRendering.h"
#include "engine/render/RenderSystem.h"
#include "engine/settings/Settings.h"
#include "engine/ui/ArtCache.h"
#include "engine/ui/FontAtlas.h"
#include "engine/ui/ProceduralSprites.h"
#include "engine/ui/UiRenderer.h"
#include "game/Commands.h"
#include "game/DesktopWindow.h"
#include "game/GameScene.h"
#include "game/PlayAutopilot.h"
#include "game/PlayPicture.h"
#include "game/PlayScene.h"
#include "game/replay/RaceRecorder.h"
#include "subsystems/flow/Analytics.h"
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

int RunHeadless(const CommandLine& commandLine, RaceRecorder* recorder) {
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
        if (recorder) recorder->SeedRandomSource();
        GameScene game(app.engine(), PlaySceneOptions(commandLine));
        status = CheckPlayScene(game, commandLine);
        if (status == 0 && recorder) recorder->Attach(app.engine(), app.input(), game);
        // A recorded race ends the run with its result.
        const std::function<bool()> recorded = [recorder] { return recorder && recorder->complete(); };
        if (status == 0 && commandLine.autoplay)
            RunAutoplay(game, app, commandLine.frames, AutoplayPlaysOn(commandLine), recorded);
        else if (status == 0)
            app.RunFrames(commandLine.frames, 1.0f / 60.0f);
        if (recorder) recorder->Detach();
        SingletonBase::NotifyApplicationQuit();
    }
    app.engine().onRender = nullptr;
    return status;
}

// Marks the first frame once it is on the screen (drawn and swapped in) and logs the start-up's steps then.
void MarkFirstFrame(engine::Engine& engine, engine::StartupTimeline& startup) {
    engine.onRender = [draw = std::move(engine.onRender), &startup, marked = false]() mutable {
        draw();
        if (marked) return;
        marked = true;
        startup.Mark("first_frame");
        std::string steps = startup.Report();
        std::replace(steps.begin(), steps.end(), '\n', ' ');
        engine::Log::Info("start-up: {}", steps);
    };
}

// The interface's pictures (procedural sprites, the glyph atlas) before the scene asks for them, so that the
// start-up shows what they cost: read from the art cache when it holds this build's, else painted and stored.
void MakeArt(engine::StartupTimeline& startup) {
    const int missesBefore = engine::ArtCache::misses();
    (void)engine::ProceduralSprites::Get();
    (void)engine::FontAtlas::Default();
    startup.Mark("art");
    startup.Note("art_from_cache", engine::ArtCache::misses() == missesBefore ? 1 : 0);
}

int RunWindowed(const CommandLine& commandLine, engine::StartupTimeline& startup, RaceRecorder* recorder) {
    engine::SdlApplication app;
    if (const int code = app.InitVideo()) return code;
    startup.Mark("sdl_init");
    engine::SdlAppOptions window = DesktopWindowOptions();  // fullscreen as the player left it
    window.gles = commandLine.gles;
    if (const int code = app.Open(window)) return code;
    startup.Mark("window_gl");
    std::string error;
    std::unique_ptr<engine::RenderSystem> render = engine::RenderSystem::CreateGl(error);
    if (!render) {
        std::cerr << "no display: run with --headless (the renderer could not start: " << error << ")\n";
        return engine::SdlApplication::kNoDisplayExitCode;
    }
    engine::UiRenderer::Install();
    startup.Mark("shaders");
    engine::SdlInput input;
    input.StartGamepads();  // a controller plugged in now or later plays too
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
    startup.Mark("devices");
    MakeArt(startup);

    engine::Engine engine;
    engine::Input::SetBackend(&input);
    int status = 0;
    {
        GameSceneOptions options = PlaySceneOptions(commandLine);
        options.startup = &startup;
        if (recorder) recorder->SeedRandomSource();
        GameScene game(engine, options);
        status = CheckPlayScene(game, commandLine);
        engine::ConnectToApplication(*render, app, engine, engine::Settings::Get().folder());
        DesktopWindow desktop(app, *render, game);  // pause on leaving, F11 remembered, F12's note
        MarkFirstFrame(engine, startup);
        if (recorder && status == 0) {
            recorder->Attach(engine, input, game);
            // The pause panel the window opens when it loses the player is part of the race.
            app.onActiveChanged = [recorder, pause = std::move(app.onActiveChanged)](bool active) {
                if (!active) recorder->NoteLeave();
                if (pause) pause(active);
            };
        }
#if TILELEAP_DEVELOPMENT_BUILD
        // F1. Not while recording: the overlay's tuning changes the race, and a recording does not hold them.
        std::optional<GameOverlay> overlay;
        if (!recorder) overlay.emplace(app, game, GameOverlayOptionsFor(commandLine, game));
#endif
        // --print-startup stops once the first frame is shown.
        if (status == 0) app.Run(engine, commandLine.printStartup ? 1 : commandLine.frames);
        if (recorder) recorder->Detach();
        SingletonBase::NotifyApplicationQuit();
        engine.onRender = nullptr;
    }
    engine::Input::SetBackend(nullptr);
    engine::Haptics::SetBackend(nullptr);
    if (status == 0 && commandLine.printStartup) std::cout << startup.Report();
    return status;
}

// The recorder of `play --record`, opened before anything runs, so that a file that cannot be written is said at
// once; null (with `outStatus` 2) then. Without --seed the seed picked at start-up is the recorded one.
std::unique_ptr<RaceRecorder> OpenRecorder(const CommandLine& commandLine, int& outStatus) {
    RaceRecorder::Run run;
    run.seed = commandLine.seed.value_or(engine::Random::seed());
    run.startLevel = commandLine.level;
    run.autoplay = commandLine.headless && commandLine.autoplay;
    run.measuredFrameTimes = !commandLine.headless;
    run.settings = engine::Settings::Get().values();
    std::string error;
    std::unique_ptr<RaceRecorder> recorder = RaceRecorder::Open(commandLine.recordPath, std::move(run), error);
    if (!recorder) {
        std::cerr << "tileleap: --record: " << error << "\n";
        outStatus = 2;
    }
    return recorder;
}

}  // namespace

int RunPlay(const CommandLine& commandLine) {
    engine::StartupTimeline startup(engine::StartupTimeline::ProcessStart());
    startup.Mark("process_start");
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
    int status = 0;
    std::unique_ptr<RaceRecorder> recorder;
    if (!commandLine.recordPath.empty()) recorder = OpenRecorder(commandLine, status);
    startup.Mark("settings");
    if (status == 0)
        status = commandLine.headless ? RunHeadless(commandLine, recorder.get())
                                      : RunWindowed(commandLine, startup, recorder.get());
    if (recorder && recorder->complete())
        std::cout << "race recorded to " << recorder->path() << ": " << recorder->written().frames << " frames, "
                  << recorder->written().outcome << "\n";
    Korvane::Analytics::Shutdown();
    settings.Save();
    engine::Log::CloseFile();
    return status;
}
