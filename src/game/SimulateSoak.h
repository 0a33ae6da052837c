#pragma once
// `tileleap simulate --random-input`: the soak. Race after race on shipped levels picked at random, the player's
// racer is played by a random finger (RandomInputPlayer) instead of the autopilot, each race in an engine of its own,
// and the soak reports the races that stalled or where a racer's position went bad, with one line per racer.
//
// Race k (from 1) is played with the seed S + k - 1, S being the run's seed; that seed picks its level among the
// chosen ones, seeds the game's random source for it and the finger's gestures, so a race is repeated alone with
// `--random-input --races 1 --seed S+k-1 --levels N`.
//
// A race stalls when for kStallSeconds of game time no racer moves (its hips going more than 5 cm within a second,
// RaceWatch), time in which the race waits on its player alone (RaceWatch::WaitsOnPlayer) not counting.
#include <cstdint>
#include <iosfwd>
#include <vector>

#include "game/SoakReport.h"

struct SimulateOptions;

// One race of the soak: race `race` (from 1) with seed `seed` on one of `numbers` (1-based places in the level list).
SoakRace SoakOneRace(int race, uint32_t seed, const std::vector<int>& numbers, int framesPerRace);

// Runs `options.races` races on the levels `numbers` and writes the report on `out`. Returns 1 when a race stalled,
// a position went bad or a level did not load; else 0 (races that run out of time do not fail the soak).
int RunSoak(const SimulateOptions& options, uint32_t seed, const std::vector<int>& numbers, std::ostream& out,
            std::ostream& err);
