#include "game/Simulate.h"

#include <algorithm>
#include <memory>
#include <ostream>

#include <nlohmann/json.hpp>

#include "engine/app/HeadlessApp.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/random/Random.h"
#include "engine/render/RenderSystem.h"
#include "engine/settings/Settings.h"
#include "engine/time/Time.h"
#include "flow/LevelManagerDebugger.h"
#include "game/GameScene.h"
#include "game/LevelCatalog.h"
#include "game/SimulateAutopilot.h"
#include "game/racer/RacerChannels.h"

namespace {

constexpr float kFrameSeconds = 1.0f / 60.0f;
// A level arrives within about a second (the covering fade, then a frame or two of building); far past that,
// something is wrong and the level is reported as not loaded rather than waited for.
constexpr int kLoadFrameLimit = 600;
// Frames between the level's arrival and the starting tap, so that the autopilot has had its start.
constexpr int kFramesBeforeStartTap = 2;

// Each level's seed, from the run's seed and the level's number, spread so that neighbouring levels do not start
// from neighbouring states.
uint32_t LevelSeed(uint32_t runSeed, int number) {
    uint32_t x = runSeed ^ (static_cast<uint32_t>(number) * 0x9E3779B9u);
    x ^= x >> 16;
    x *= 0x7FEB352Du;
    x ^= x >> 15;
    x *= 0x846CA68Bu;
    x ^= x >> 16;
    return x;
}

// What one level's run has seen so far; filled from the game's channels.
struct LevelWatch {
    bool arrived = false;
    float arrivalTime = 0;
    bool started = false;
    float startTime = 0;
    bool ended = false;
    LevelOutcome outcome = LevelOutcome::Timeout;
    float endTime = 0;
    int jumps = 0;
    engine::Ref<engine::GameObject> racer;
};

void Watch(GameScene& game, LevelWatch& watch) {
    GameAssets& a = game.assets();
    a.onLevelLoaded->AddListener([&game, &watch] {
        engine::GameObject* level = game.currentLevel();
        if (watch.arrived || !level) return;
        watch.arrived = true;
        watch.arrivalTime = engine::Time::time();
        engine::GameObject* racer = AttachAutopilot(*level, game.assets().isGamePlayStarted);
        watch.racer = racer;
        if (auto* channels = racer ? racer->GetComponent<RacerChannels>() : nullptr)
            channels->endCharge.AddListener(channels, [&watch] {
                if (!watch.ended) ++watch.jumps;
            });
    });
    a.isGamePlayStarted->AddListener([&watch](const bool& started) {
        if (!started || watch.started) return;
        watch.started = true;
        watch.startTime = engine::Time::time();
    });
    auto end = [&watch](LevelOutcome outcome) {
        if (watch.ended) return;  // the first verdict stands
        watch.ended = true;
        watch.outcome = outcome;
        watch.endTime = engine::Time::time();
    };
    a.OnLevelWin->AddListener([end] { end(LevelOutcome::Win); });
    a.OnLevelFail->AddListener([end] { end(LevelOutcome::Lose); });
}

// Plays the level in `game` (already asked for) and fills `result` from what happened.
void Play(engine::HeadlessApp& app, LevelWatch& watch, int framesPerLevel, LevelResult& result) {
    for (int frame = 0; frame < kLoadFrameLimit && !watch.arrived; ++frame) app.RunFrames(1, kFrameSeconds);
    if (!watch.arrived) {
        result.outcome = LevelOutcome::NotLoaded;
        return;
    }
    // Play starts on the first touch, as it does for a person.
    app.input().QueueIdleFrames(kFramesBeforeStartTap);
    app.input().QueueTap(kAutopilotTapPoint, 1);
    int played = 0;
    while (!watch.ended && played < framesPerLevel) {
        TapWhileTrapped(watch.racer.Get(), app.input());
        app.RunFrames(1, kFrameSeconds);
        ++played;
    }
    result.outcome = watch.outcome;
    result.frames = played;
    result.jumps = watch.jumps;
    const float end = watch.ended ? watch.endTime : engine::Time::time();
    const float begin = watch.started ? watch.startTime : watch.arrivalTime;
    result.seconds = std::max(0.0f, end - begin);
}

}  // namespace

LevelResult SimulateLevel(int number, uint32_t runSeed, int framesPerLevel) {
    LevelResult result;
    result.number = number;
    result.id = LevelId(number);
    // Progress lives in memory for this level alone: the level plays as on a fresh install, and the player's
    // saved progress is never opened.
    engine::Settings::Install(engine::Settings());
    engine::Random::InitState(LevelSeed(runSeed, number));

    LevelWatch watch;  // outlives the scene, whose channels call into it
    engine::HeadlessApp app;
    // The null renderer draws nothing but answers visibility as the GL one would.
    std::unique_ptr<engine::RenderSystem> render = engine::RenderSystem::CreateNull();
    render->AttachToEngine(app.engine(), {});
    {
        GameScene game(app.engine(), {});
        if (const LevelFile* file = game.catalog().FileAt(number - 1)) {
            result.name = file->name;
            // The flow root asks for this level at its start, in place of the stored one.
            game.flow->forceLevel = true;
            game.flow->forceLevelIndex = number - 1;
            Watch(game, watch);
            Play(app, watch, framesPerLevel, result);
        } else if (number >= 1 && number <= game.catalog().listedCount()) {
            result.name = "its file did not load";
        } else {
            result.name = "no such level";
        }
    }
    app.engine().onRender = nullptr;
    return result;
}

int RunSimulation(const SimulateOptions& options, std::ostream& out, std::ostream& err) {
    if (options.framesPerLevel < 0) {
        err << "tileleap: simulate: --frames must be 0 or more\n";
        return 2;
    }
    // The level list as the game reads it, for the count and the selection; each level's own engine reads it again.
    const auto folder = AssetsFolder() / "levels";
    const LevelCatalog catalog = LoadLevelCatalog(folder, nullptr);
    const int count = catalog.listedCount();
    const LevelSelection selection = ParseLevelSelection(options.levels, count);
    if (!selection.ok()) {
        err << "tileleap: " << selection.error << "\n";
        return 2;
    }
    for (const std::string& error : catalog.errors) err << error << "\n";
    if (catalog.files.empty()) {
        err << "tileleap: simulate: no playable level in " << folder.string() << "\n";
        return 1;
    }

    SimulationReport report;
    report.seed = options.seed ? *options.seed : engine::Random::seed();
    report.framesPerLevel = options.framesPerLevel;
    for (int number : selection.numbers) {
        report.levels.push_back(SimulateLevel(number, report.seed, options.framesPerLevel));
        if (!options.json) out << FormatLevelLine(report.levels.back()) << std::endl;
    }
    if (options.json)
        out << ReportToJson(report).dump(2) << "\n";
    else
        out << FormatSummaryLine(report) << "\n";
    out.flush();
    // A level that could not be played is a failed run, whatever the others did.
    if (const int missing = report.Count(LevelOutcome::NotLoaded)) {
        err << "tileleap: simulate: " << missing << (missing == 1 ? " level" : " levels")
            << " could not be played (not loaded)\n";
        return 1;
    }
    return 0;
}
