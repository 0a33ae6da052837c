#pragma once
// `tileleap simulate`: plays levels headless with the player's racer on the autopilot and reports how each went.
//
//   SimulateOptions options;  options.levels = "2,4-6";  options.seed = 7;  options.seeds = 3;
//   int status = RunSimulation(options, std::cout, std::cerr);   // one line per race, then a summary
//
// Every race is played in an engine of its own (SimulatedLevel), with in-memory progress and the random source
// seeded from the run seed and the level's number (SimulateSeeds): a level played alone gives the result it gave in
// a longer run with the same seed, and nothing of the player's saved progress is read or written. With several
// seeds, each level is played with the run seeds S, S + 1, ..., S + N - 1, S being the run's seed.
// A race that runs out of time is followed by one line per racer saying why it did not end. With jobs above one the
// races are played on that many worker processes (SimulateWorker.h), with the same report.
#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "game/SimulateReport.h"
#include "game/SoakReport.h"

struct SimulateOptions {
    std::optional<uint32_t> seed;  // none: the random source's start-up seed, reported so the run can be repeated
    int seeds = 1;                 // run seeds per level, from `seed` up
    std::string levels;            // 1-based numbers, e.g. "1-5" or "2,4-6"; empty: every level
    int framesPerLevel = kDefaultFramesPerLevel;  // frames of 1/60 s, counted from the level's arrival
    bool json = false;                            // one JSON document instead of the text lines
    bool randomInput = false;  // the soak: a random finger plays random levels (SimulateSoak.h)
    int races = kDefaultSoakRaces;  // the soak's races
    int jobs = 1;                   // worker processes that play the races; 1: each race here, one after another
    std::string logLevel = "warning";  // the workers' terminal level (--log-level)
};

// Plays the level at `number` (1-based place in the level list) with the run seed `runSeed` until it is won, lost
// or the frame budget is spent.
LevelResult SimulateLevel(int number, uint32_t runSeed, int framesPerLevel);

// Runs the whole simulation (or the soak, with randomInput) and writes the report on `out`; problems go to `err`.
// Returns the exit status: 0 when every race ended; 1 when a race timed out, a level could not be loaded or no
// level could be read at all (the soak: when a race stalled or a position went bad); 2 for bad options.
int RunSimulation(const SimulateOptions& options, std::ostream& out, std::ostream& err);
