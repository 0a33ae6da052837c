#include <iostream>

#include "engine/app/HeadlessApp.h"
#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/random/Random.h"
#include "engine/settings/Settings.h"
#include "flow/Analytics.h"
#include "game/Commands.h"
#include "game/GameScene.h"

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
    {
        GameScene game(app.engine(), GameSceneOptions{commandLine.analytics});
        app.RunFrames(commandLine.frames, 1.0f / 60.0f);
    }
    return 0;
}

}  // namespace

int RunPlay(const CommandLine& commandLine) {
    if (commandLine.seed) engine::Random::InitState(*commandLine.seed);
    engine::Settings& settings = engine::Settings::Install(engine::Settings::Open());
    StartAnalytics(commandLine, settings);
    int status = 2;
    if (commandLine.headless) {
        status = RunHeadless(commandLine);
    } else {
        std::cerr << "tileleap: the windowed game is not available yet; try --headless --frames N\n";
    }
    Korvane::Analytics::Shutdown();
    settings.Save();
    return status;
}
