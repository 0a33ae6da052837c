#pragma once
// What the simulator reports: which levels to play, the result of each race, and the text and JSON forms of the
// report. A race that ran out of time also says, racer by racer, why it did not end.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "game/RaceStallReport.h"
#include "game/RacerTally.h"

// 90 s of game time at 60 frames a second: every shipped level ends well within it.
inline constexpr int kDefaultFramesPerLevel = 5400;

enum class LevelOutcome {
    Win,        // the player reached the finish first
    Lose,       // an opponent did, or the player fell off the track
    Timeout,    // neither before the frame budget ran out
    NotLoaded,  // the level never arrived in the scene
};

// "win", "lose", "timeout", "not loaded": the words of the report, in text and JSON alike.
const char* OutcomeWord(LevelOutcome outcome);

// One race: a level played with one run seed.
struct LevelResult {
    int number = 0;      // 1-based place in the level list
    uint32_t seed = 0;   // the run seed it was played with
    std::string id;      // "level-03"
    std::string name;    // the level file's own name, "Level 03"
    LevelOutcome outcome = LevelOutcome::NotLoaded;
    float seconds = 0;   // game time from the start of play to the end (or to the budget's end)
    int jumps = 0;       // launches of the player's racer
    int frames = 0;      // frames run from the level's arrival
    int playFrames = 0;  // frames from the start of play to the end (or to the budget's end)
    std::string winner;  // the first racer into the finish ("player", "opponent 2"); empty when nobody got there
    std::vector<RacerTally> racers;  // every racer, the player first
    std::vector<RacerStall> stalls;  // at a timeout: every racer, the player first
};

struct SimulationReport {
    uint32_t seed = 0;   // the first run seed
    int seeds = 1;       // run seeds per level: seed, seed + 1, ...
    int framesPerLevel = 0;
    std::vector<LevelResult> levels;  // every race, level by level, each level's seeds in order

    int Count(LevelOutcome outcome) const;
    // Races won or lost, as opposed to timed out or not loaded.
    int ended() const { return Count(LevelOutcome::Win) + Count(LevelOutcome::Lose); }
};

// "level-07" for number 7: the shipped files are named after their place in the list.
std::string LevelId(int number);

// The level numbers a selection names, in the order given, each once: "3", "1-5", "2,4-6". An empty selection is
// every level. Numbers run from 1 to `levelCount`; anything else is an error naming the entry and the reason.
struct LevelSelection {
    std::vector<int> numbers;
    std::string error;  // set when the selection cannot be used
    bool ok() const { return error.empty(); }
};
LevelSelection ParseLevelSelection(std::string_view text, int levelCount);

// "level-03 (Level 03): win in 41.2 s, 9 jumps"; with `showSeed`, "level-03 (Level 03) seed 43: win in ..."
std::string FormatLevelLine(const LevelResult& result, bool showSeed = false);
// The level line, then under a timeout one FormatRacerStall line per racer.
std::string FormatRaceLines(const LevelResult& result, bool showSeed);
// "12 levels: 7 won, 4 lost, 1 timed out (seed 42)";
// with several seeds "12 levels, 3 seeds each: 20 won, 10 lost, 6 timed out (seeds 42 to 44)"
std::string FormatSummaryLine(const SimulationReport& report);
// "36 races: 30 ended (83.3 %), 6 timed out", and ", 1 not loaded" when so
std::string FormatEndedLine(const SimulationReport& report);
// {"seed", "seeds", "framesPerLevel",
//  "levels": [{"number", "id", "name", "seed", "result", "seconds", "jumps", "frames", "stalls": [RacerStall],
//              "playerWon", "timedOut", "winner" (a racer's name or null), "playFrames", "trapCatches" (all racers),
//              "racers": [{"racer", "jumps", "trapCatches", "finishPlace" (0: not finished), "fell"}]}],
//  "summary": {"levels", "races", "won", "lost", "timedOut", "notLoaded", "ended", "endedPercent"}}
// "levels" holds every race; "summary.levels" counts the levels chosen.
nlohmann::json ReportToJson(const SimulationReport& report);
// The same document around entries of "levels" made already (by worker processes), one per race of the report.
nlohmann::json ReportToJson(const SimulationReport& report, nlohmann::json levels);

// One race's entry of the "levels" list.
nlohmann::json LevelResultToJson(const LevelResult& result);
// The outcome a report's word names ("win", "lose", "timeout", "not loaded"); NotLoaded for any other word.
LevelOutcome OutcomeFromWord(std::string_view word);

// "seed 42", or "seeds 42 to 44" for `count` seeds from `first` up.
std::string SeedsText(uint32_t first, int count);

// The share of `part` in `whole` in per cent, rounded to one decimal (0 for an empty whole), and its text "83.3".
double PercentValue(int part, int whole);
std::string Percent(int part, int whole);
