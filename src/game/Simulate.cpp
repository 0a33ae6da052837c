#include "game/Simulate.h"

#include <ostream>

#include <nlohmann/json.hpp>

#include "engine/random/Random.h"
#include "engine/time/Time.h"
#include "game/GameScene.h"
#include "game/LevelCatalog.h"
#include "game/RaceWatch.h"
#include "game/SimulateAutopilot.h"
#include "game/SimulateSeeds.h"
#include "game/SimulateSoak.h"
#include "game/SimulateWorker.h"
#include "game/SimulatedLevel.h"
#include "game/level/LevelFile.h"

namespace {

// The options every run shares, checked before anything is played; empty when they are fine.
std::string OptionProblem(const SimulateOptions& options) {
    if (options.framesPerLevel < 0) return "simulate: --frames must be 0 or more";
    if (options.seeds < 1) return "simulate: --seeds must be 1 or more";
    if (options.races < 1) return "simulate: --races must be 1 or more";
    if (options.jobs < 1) return "simulate: --jobs must be 1 or more";
    return {};
}

// The autopilot's race on the level `race` holds, from its arrival to the verdict or the end of the budget.
void Play(SimulatedLevel& race, RaceWatch& watch, int framesPerLevel, LevelResult& result) {
    engine::Ref<engine::GameObject> racer;
    race.onArrival = [&race, &watch, &racer](engine::GameObject& level) {
        racer = AttachAutopilot(level, race.game().assets().isGamePlayStarted);
        watch.Attach(level, engine::Time::time());
    };
    if (!race.WaitForArrival()) {
        result.outcome = LevelOutcome::NotLoaded;
        return;
    }
    race.QueueStartTap();
    int played = 0;
    int playFrames = 0;  // the frames after the one in which play started, as secondsPlayed counts its time
    while (!race.ended() && played < framesPerLevel) {
        TapWhileTrapped(racer.Get(), race.app().input());
        const bool started = race.started();
        race.RunFrame();
        watch.Frame(engine::Time::time());
        ++played;
        if (started) ++playFrames;
    }
    result.outcome = race.outcome();
    result.frames = played;
    result.playFrames = playFrames;
    result.jumps = watch.playerLaunches();
    result.seconds = race.secondsPlayed();
    result.winner = watch.FirstToFinish();
    result.racers = watch.Tallies();
    if (!race.ended()) result.stalls = watch.Describe(engine::Time::time());
}

}  // namespace

LevelResult SimulateLevel(int number, uint32_t runSeed, int framesPerLevel) {
    LevelResult result;
    result.number = number;
    result.seed = runSeed;
    result.id = LevelId(number);
    RaceWatch watch;  // outlives the scene, whose racers' channels call into it
    SimulatedLevel race(number, LevelSeed(runSeed, number));
    if (!race.file()) {
        result.name = race.missingReason();
        return result;
    }
    result.name = race.file()->name;
    Play(race, watch, framesPerLevel, result);
    return result;
}

int RunSimulation(const SimulateOptions& options, std::ostream& out, std::ostream& err) {
    if (const std::string problem = OptionProblem(options); !problem.empty()) {
        err << "tileleap: " << problem << "\n";
        return 2;
    }
    // The level list as the game reads it, for the count and the selection; each race's own engine reads it again.
    const auto folder = AssetsFolder() / "levels";
    const LevelCatalog catalog = LoadLevelCatalog(folder, nullptr);
    const LevelSelection selection = ParseLevelSelection(options.levels, catalog.listedCount());
    if (!selection.ok()) {
        err << "tileleap: " << selection.error << "\n";
        return 2;
    }
    for (const std::string& error : catalog.errors) err << error << "\n";
    if (catalog.files.empty()) {
        err << "tileleap: simulate: no playable level in " << folder.string() << "\n";
        return 1;
    }
    const uint32_t seed = options.seed ? *options.seed : engine::Random::seed();
    if (options.randomInput) return RunSoak(options, seed, selection.numbers, out, err);

    std::vector<RaceRequest> races;
    for (int number : selection.numbers)
        for (int k = 0; k < options.seeds; ++k) races.push_back({number, seed + static_cast<uint32_t>(k)});

    SimulationReport report;
    report.seed = seed;
    report.seeds = options.seeds;
    report.framesPerLevel = options.framesPerLevel;
    nlohmann::json entries = nlohmann::json::array();
    // Every race, wherever it was played, in the run's order: the report counts its outcome and prints its words.
    auto take = [&](const PlayedRace& race) {
        report.levels.emplace_back().outcome = race.outcome;
        if (options.json)
            entries.push_back(race.entry);
        else
            out << race.lines << std::endl;
    };
    const bool showSeed = options.seeds > 1;
    if (options.jobs > 1) {
        const WorkerOptions workers{options.jobs, options.framesPerLevel, options.seeds, options.logLevel};
        if (const std::string problem = PlayOnWorkers(races, workers, take); !problem.empty()) {
            out.flush();
            err << "tileleap: simulate: " << problem << "\n";
            return 1;
        }
    } else {
        for (const RaceRequest& race : races) take(PlayRace(race, options.framesPerLevel, showSeed));
    }
    if (options.json)
        out << ReportToJson(report, std::move(entries)).dump(2) << "\n";
    else
        out << FormatSummaryLine(report) << "\n" << FormatEndedLine(report) << "\n";
    out.flush();
    // A level that could not be played, or a race that never ended, is a failed run, whatever the others did.
    int status = 0;
    if (const int missing = report.Count(LevelOutcome::NotLoaded)) {
        err << "tileleap: simulate: " << missing << (missing == 1 ? " level" : " levels")
            << " could not be played (not loaded)\n";
        status = 1;
    }
    if (const int timedOut = report.Count(LevelOutcome::Timeout)) {
        err << "tileleap: simulate: " << timedOut << (timedOut == 1 ? " race" : " races") << " did not end\n";
        status = 1;
    }
    return status;
}
