/*
 * Turns the soak's races into text lines, a summary and JSON. Both forms take a race's word from
 * ResultWord and the tallies from SoakReport::Count, so they agree with each other. Count goes
 * through the races afresh on each call, so no running totals need updating when a race is added.
 */
#include "game/SoakReport.h"

#include <algorithm>
#include <cstdio>

#include <nlohmann/json.hpp>

namespace {
std::string Plural(int count, const char* one, const char* many) {
    return std::to_string(count) + " " + (count == 1 ? one : many);
}

// "win", "lose" for a race that ended; the verdict's word otherwise.
std::string ResultWord(const SoakRace& race) {
    // A stalled race still holds the outcome Timeout, as neither a win nor a loss was heard, so
    // its outcome alone would hide the stall.
    return race.verdict == SoakVerdict::Ended ? OutcomeWord(race.level.outcome) : SoakVerdictWord(race.verdict);
}
}  // namespace

const char* SoakVerdictWord(SoakVerdict verdict) {
    switch (verdict) {
        case SoakVerdict::Ended: return "ended";
        case SoakVerdict::TimedOut: return "timeout";
        case SoakVerdict::Stalled: return "stalled";
        case SoakVerdict::BadPosition: return "nan position";
        case SoakVerdict::NotLoaded: return "not loaded";
    }
    // Reached only by a value outside the enum. Having no default case lets a compiler warn when a
    // new verdict is left out above.
    return "not loaded";
}

int SoakReport::Count(SoakVerdict verdict) const {
    return static_cast<int>(
        std::count_if(races.begin(), races.end(), [verdict](const SoakRace& r) { return r.verdict == verdict; }));
}

std::string FormatSoakRaceLines(const SoakRace& race) {
    const LevelResult& r = race.level;
    std::string line = "race " + std::to_string(race.race) + " (seed " + std::to_string(r.seed) + "): " + r.id + " (" +
                       r.name + "): " + ResultWord(race);
    // There was no play to give figures for. When the level has no file, the name printed above
    // holds the reason instead.
    if (race.verdict == SoakVerdict::NotLoaded) return line;
    char seconds[32];
    std::snprintf(seconds, sizeof seconds, "%.1f s", static_cast<double>(r.seconds));
    // Race 17 of a run seeded 5 prints seed 21, which a run of one race uses unchanged, as it adds
    // 1 - 1. Naming a single level makes the pick certain, since any value modulo 1 is 0.
    line += (race.verdict == SoakVerdict::Ended ? " in " : " after ") + std::string(seconds) + ", " +
            Plural(r.jumps, "jump", "jumps") + ", " + Plural(race.drags, "drag", "drags") + ", " +
            Plural(race.taps, "tap", "taps") + "; again: --random-input --races 1 --seed " + std::to_string(r.seed) +
            " --levels " + std::to_string(r.number);
    // The inner += returns `line` itself, so the break and the stall's text both land in it. A
    // race that ended has no stalls and stays on one line.
    for (const RacerStall& stall : r.stalls) (line += '\n') += FormatRacerStall(stall);
    return line;
}

std::string FormatSoakSummary(const SoakReport& report) {
    const int races = static_cast<int>(report.races.size());
    const int ended = report.Count(SoakVerdict::Ended);
    std::string line = Plural(races, "race", "races") + ": " + std::to_string(ended) + " ended (" +
                       Percent(ended, races) + " %), " + std::to_string(report.Count(SoakVerdict::TimedOut)) +
                       " timed out, " + std::to_string(report.Count(SoakVerdict::Stalled)) + " stalled, " +
                       std::to_string(report.Count(SoakVerdict::BadPosition)) + " with NaN positions";
    // Each race has exactly one verdict, so the five counts add up to the number of races.
    if (const int missing = report.Count(SoakVerdict::NotLoaded)) line += ", " + std::to_string(missing) + " not loaded";
    return line + " (" + SeedsText(report.seed, races) + ")";
}

nlohmann::json SoakReportToJson(const SoakReport& report) {
    nlohmann::json races = nlohmann::json::array();
    for (const SoakRace& race : report.races) {
        nlohmann::json entry = LevelResultToJson(race.level);
        entry["race"] = race.race;
        // Has to follow LevelResultToJson, whose own "result" word it replaces.
        entry["result"] = ResultWord(race);
        entry["drags"] = race.drags;
        entry["taps"] = race.taps;
        races.push_back(std::move(entry));
    }
    const int count = static_cast<int>(report.races.size());
    const int ended = report.Count(SoakVerdict::Ended);
    // A braced list of pairs that each start with a string becomes a JSON object, not an array.
    return {
        {"seed", report.seed},
        {"framesPerRace", report.framesPerRace},
        {"stallSeconds", kStallSeconds},
        {"races", std::move(races)},
        {"summary",
         {
             {"races", count},
             {"ended", ended},
             {"endedPercent", PercentValue(ended, count)},
             {"timedOut", report.Count(SoakVerdict::TimedOut)},
             {"stalled", report.Count(SoakVerdict::Stalled)},
             {"nanPositions", report.Count(SoakVerdict::BadPosition)},
             {"notLoaded", report.Count(SoakVerdict::NotLoaded)},
         }},
    };
}
