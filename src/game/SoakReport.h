#pragma once
// What the random-input soak reports: every race with its verdict, the racers' lines of the races that did not end
// (printed for those that stalled or went bad), and a summary; in text and JSON.
#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "game/SimulateReport.h"

inline constexpr int kDefaultSoakRaces = 100;
// s of game time with no racer moving, the race not waiting on its player, after which a race counts as stalled.
inline constexpr float kStallSeconds = 20.0f;

enum class SoakVerdict {
    Ended,        // won or lost
    TimedOut,     // still going, and moving, when the frame budget ran out
    Stalled,      // no racer moved for kStallSeconds while the race waited on no one but itself
    BadPosition,  // a racer's hips held a position that was not finite
    NotLoaded,
};

// "ended", "timeout", "stalled", "nan position", "not loaded"
const char* SoakVerdictWord(SoakVerdict verdict);

struct SoakRace {
    int race = 0;       // 1-based
    LevelResult level;  // its level, its seed (the race's), outcome and figures; stalls unless it ended
    SoakVerdict verdict = SoakVerdict::NotLoaded;
    int drags = 0;
    int taps = 0;
};

struct SoakReport {
    uint32_t seed = 0;  // the first race's seed; race k has seed + k - 1
    int framesPerRace = 0;
    std::vector<SoakRace> races;

    int Count(SoakVerdict verdict) const;
};

// "race 17 (seed 21): level-04 (Level 04): stalled after 31.0 s, 12 jumps, 40 drags, 95 taps; again: --random-input
// --races 1 --seed 21 --levels 4", then one FormatRacerStall line per racer.
std::string FormatSoakRaceLines(const SoakRace& race);
// "100 races: 71 ended (71.0 %), 27 timed out, 2 stalled, 0 with NaN positions (seeds 5 to 104)"; ", 1 not loaded"
std::string FormatSoakSummary(const SoakReport& report);
// {"seed", "framesPerRace", "stallSeconds",
//  "races": [simulate's race entry (LevelResultToJson) with "race", "drags", "taps", and "result" one of "win",
//            "lose", "timeout", "stalled", "nan position", "not loaded"],
//  "summary": {"races", "ended", "endedPercent", "timedOut", "stalled", "nanPositions", "notLoaded"}}
nlohmann::json SoakReportToJson(const SoakReport& report);
