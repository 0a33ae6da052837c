#pragma once
// `simulate --jobs J`: the run's races played on J worker processes.
//
// The engine is one per process (Engine::Get, the object registry, Time, Input and Random are process-wide), so
// two races cannot share a process, not even on two threads. A worker is a fresh copy of this program started as
// `tileleap simulate --worker --frames F --seeds N --log-level L` (WorkerProcesses): it plays one race at a time as
// its standard input asks and answers each on its standard output, one line each way:
//
//   asked:     7 1234                                       the level's number and the run seed
//   answered:  {"entry": {...}, "lines": "level-07 (Level 07) seed 1234: win in 41.2 s, 9 jumps"}
//
// `entry` is the race's entry of the JSON report and `lines` its text lines. Every race is seeded from its level and
// run seed alone (SimulatedLevel), so where it is played changes nothing, and the answers are taken in the run's
// order: a run on J workers prints what a run on one prints.
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/SimulateReport.h"

// One race of a run: a level (its 1-based place in the list) and the run seed it is played with.
struct RaceRequest {
    int number = 0;
    uint32_t seed = 0;
};

// A race as the report prints it.
struct PlayedRace {
    LevelOutcome outcome = LevelOutcome::NotLoaded;
    nlohmann::json entry;  // LevelResultToJson
    std::string lines;     // FormatRaceLines
};

// Plays the race here, in an engine of its own; `showSeed` puts the seed in its text line.
PlayedRace PlayRace(const RaceRequest& race, int framesPerLevel, bool showSeed);

// What a worker needs to know besides its races.
struct WorkerOptions {
    int jobs = 2;
    int framesPerLevel = kDefaultFramesPerLevel;
    int seeds = 1;                     // more than one: the text lines carry the seed
    std::string logLevel = "warning";  // the workers' terminal level, as --log-level takes it
    std::string program = "/proc/self/exe";
};

// Plays `races` on the workers and hands each to `onRace` in the order of `races`. Returns empty, or what went
// wrong (a worker that could not start or stopped, or an answer that is no race).
std::string PlayOnWorkers(const std::vector<RaceRequest>& races, const WorkerOptions& options,
                          const std::function<void(const PlayedRace&)>& onRace);

// The worker's side: answers every request line of `in` on `out` until the input ends. Returns 0, or 2 after a
// line that names no race (said on `err`).
int RunSimulationWorker(int framesPerLevel, int seeds, std::istream& in, std::ostream& out, std::ostream& err);
