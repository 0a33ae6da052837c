/*
 * Turns the text of a level selection into level numbers, and finished races into terminal lines
 * and a JSON document. The functions share no state: each works from its arguments, and the
 * report's totals are counted from the outcomes in its list of races whenever they are asked for.
 * Text and JSON draw on the same outcome words, counts and rounded percentage, so the two forms of
 * one run agree. The totals need nothing of a race but its outcome, which lets a caller that
 * already holds finished lines or entries keep only outcomes in the report.
 */
#include "game/SimulateReport.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>

#include <nlohmann/json.hpp>

namespace {

// Plain decimal digits only: no sign, no spaces, no more than an int holds.
bool ReadLevelNumber(std::string_view text, int& out) {
    // The empty test is needed because all_of is true for an empty range; it is what rejects the
    // missing side of "3-" or "-3".
    if (text.empty() || !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return false;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    // Digits too large for an int make from_chars return an error code, so they are refused rather
    // than wrapped.
    return ec == std::errc{} && ptr == end;
}

std::string OneDecimal(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", static_cast<double>(value));
    return text;
}

// The levels a report covers: every race of a level is one of its seeds.
int LevelCount(const SimulationReport& report) {
    // Holds only while every level has the same number of races: 36 races with 3 seeds are 12
    // levels. The max keeps a seed count of 0 from dividing by zero.
    return static_cast<int>(report.levels.size()) / std::max(1, report.seeds);
}

}  // namespace

const char* OutcomeWord(LevelOutcome outcome) {
    switch (outcome) {
        case LevelOutcome::Win: return "win";
        case LevelOutcome::Lose: return "lose";
        case LevelOutcome::Timeout: return "timeout";
        case LevelOutcome::NotLoaded: return "not loaded";
    }
    // Reached only by a value outside the enumerators; without a default label the compiler can
    // still warn when a new outcome has no case.
    return "not loaded";
}

LevelOutcome OutcomeFromWord(std::string_view word) {
    // Compares against OutcomeWord itself, so a reworded outcome still reads back. A new outcome
    // has to join this list, or its word comes back as NotLoaded.
    for (LevelOutcome outcome : {LevelOutcome::Win, LevelOutcome::Lose, LevelOutcome::Timeout})
        if (word == OutcomeWord(outcome)) return outcome;
    return LevelOutcome::NotLoaded;
}

int SimulationReport::Count(LevelOutcome outcome) const {
    return static_cast<int>(
        std::count_if(levels.begin(), levels.end(), [outcome](const LevelResult& r) { return r.outcome == outcome; }));
}

std::string LevelId(int number) {
    char text[32];
    // Two digits are a minimum width, not a limit: 7 gives "level-07" and 123 gives "level-123".
    std::snprintf(text, sizeof text, "level-%02d", number);
    return text;
}

LevelSelection ParseLevelSelection(std::string_view text, int levelCount) {
    LevelSelection selection;
    // Drops the numbers gathered from earlier entries, so a failed selection never carries a
    // partial list beside its error.
    auto fail = [&selection](const std::string& reason) {
        selection.numbers.clear();
        selection.error = "--levels: " + reason;
        return selection;
    };
    if (text.empty()) {
        // With a level count of 0 this leaves no numbers and no error, so ok() alone does not
        // promise a level to play.
        for (int n = 1; n <= levelCount; ++n) selection.numbers.push_back(n);
        return selection;
    }
    const std::string whole(text);
    size_t start = 0;
    for (;;) {
        const size_t comma = text.find(',', start);
        // After a trailing comma, as in "2,", start equals the text's length; substr allows that
        // and gives an empty entry, which is refused below.
        const std::string_view entry = text.substr(start, comma == std::string_view::npos ? comma : comma - start);
        const std::string shown(entry);
        if (entry.empty()) return fail("empty entry in '" + whole + "'");
        const size_t dash = entry.find('-');
        const std::string_view from = entry.substr(0, dash);
        // A single number becomes a range of one, so "4" goes through the same checks as "4-4".
        // Only the first dash splits: "1-2-3" leaves "2-3" as the upper end, which fails the digit
        // test.
        const std::string_view to = dash == std::string_view::npos ? from : entry.substr(dash + 1);
        int first = 0, last = 0;
        if (!ReadLevelNumber(from, first) || !ReadLevelNumber(to, last))
            return fail("'" + shown + "' is neither a level number nor a range such as 2-5");
        if (first > last)
            return fail("the range '" + shown + "' runs backwards (write " + std::to_string(last) + "-" +
                        std::to_string(first) + ")");
        if (first < 1 || last > levelCount) {
            // The range is known to run forwards here, so if its first number is not below 1, its
            // last must be the one too high: of 12 levels, "0-3" names 0 and "11-20" names 20.
            const int missing = first < 1 ? first : last;
            const std::string known =
                levelCount > 0 ? "levels are numbered 1 to " + std::to_string(levelCount) : "there are no levels";
            return fail("there is no level " + std::to_string(missing) + " (" + known + ")");
        }
        // Runs only after the bounds check, so a huge upper end cannot fill the list. Numbers
        // already taken are skipped and keep their first place: "2,1-3" gives 2, 1, 3.
        for (int n = first; n <= last; ++n)
            if (std::find(selection.numbers.begin(), selection.numbers.end(), n) == selection.numbers.end())
                selection.numbers.push_back(n);
        if (comma == std::string_view::npos) break;
        start = comma + 1;
    }
    return selection;
}

std::string FormatLevelLine(const LevelResult& r, bool showSeed) {
    std::string line = r.id + " (" + r.name + ")" + (showSeed ? " seed " + std::to_string(r.seed) : "") + ": " +
                       OutcomeWord(r.outcome);
    // A race that never started has no time or jumps to show; when the level has no file,
    // SimulateLevel puts the reason in the name, so the line still explains itself.
    if (r.outcome == LevelOutcome::NotLoaded) return line;
    line += r.outcome == LevelOutcome::Timeout ? " after " : " in ";
    line += OneDecimal(r.seconds) + " s, " + std::to_string(r.jumps) + (r.jumps == 1 ? " jump" : " jumps");
    return line;
}

std::string FormatRaceLines(const LevelResult& result, bool showSeed) {
    std::string lines = FormatLevelLine(result, showSeed);
    // The newline goes before each stall, so the text ends without one and the caller adds the
    // last.
    for (const RacerStall& stall : result.stalls) (lines += '\n') += FormatRacerStall(stall);
    return lines;
}

std::string FormatSummaryLine(const SimulationReport& report) {
    const int levels = LevelCount(report);
    std::string line = std::to_string(levels) + (levels == 1 ? " level" : " levels");
    if (report.seeds > 1) line += ", " + std::to_string(report.seeds) + " seeds each";
    // These count races, not levels, so with several seeds they add up to more than the number at
    // the start of the line: 12 levels with 3 seeds share out 36 races.
    line += ": " + std::to_string(report.Count(LevelOutcome::Win)) + " won, " +
            std::to_string(report.Count(LevelOutcome::Lose)) + " lost, " +
            std::to_string(report.Count(LevelOutcome::Timeout)) + " timed out";
    if (const int missing = report.Count(LevelOutcome::NotLoaded)) line += ", " + std::to_string(missing) + " not loaded";
    return line + " (" + SeedsText(report.seed, report.seeds) + ")";
}

std::string FormatEndedLine(const SimulationReport& report) {
    const int races = static_cast<int>(report.levels.size());
    // Races not loaded stay in the whole, so they lower the percentage just as timeouts do.
    std::string line = std::to_string(races) + (races == 1 ? " race: " : " races: ") + std::to_string(report.ended()) +
                       " ended (" + Percent(report.ended(), races) + " %), " +
                       std::to_string(report.Count(LevelOutcome::Timeout)) + " timed out";
    if (const int missing = report.Count(LevelOutcome::NotLoaded)) line += ", " + std::to_string(missing) + " not loaded";
    return line;
}

std::string SeedsText(uint32_t first, int count) {
    if (count <= 1) return "seed " + std::to_string(first);
    // Adds in uint32_t, so the last seed wraps past the maximum exactly as the run seeds made in
    // RunSimulation do.
    return "seeds " + std::to_string(first) + " to " + std::to_string(first + static_cast<uint32_t>(count - 1));
}

// Rounded once, so that the text and the JSON agree.
double PercentValue(int part, int whole) { return whole > 0 ? std::round(1000.0 * part / whole) / 10.0 : 0.0; }

// The value already has one decimal, so printing it does not round a second time: 30 of 36 gives
// 833.3, rounded to 833, then "83.3".
std::string Percent(int part, int whole) { return OneDecimal(static_cast<float>(PercentValue(part, whole))); }

nlohmann::json LevelResultToJson(const LevelResult& r) {
    nlohmann::json racers = nlohmann::json::array();
    int trapCatches = 0;
    for (const RacerTally& tally : r.racers) {
        racers.push_back({{"racer", tally.racer},
                          {"jumps", tally.jumps},
                          {"trapCatches", tally.trapCatches},
                          {"finishPlace", tally.finishPlace},
                          {"fell", tally.fell}});
        trapCatches += tally.trapCatches;
    }
    // A braced list whose items are all pairs starting with a string becomes a JSON object. The
    // seconds are widened to double before rounding to thousandths, so a float's stray digits do
    // not show up in the output.
    return {
        {"number", r.number},
        {"id", r.id},
        {"name", r.name},
        {"seed", r.seed},
        {"result", OutcomeWord(r.outcome)},
        {"seconds", std::round(static_cast<double>(r.seconds) * 1000.0) / 1000.0},
        {"jumps", r.jumps},
        {"frames", r.frames},
        {"stalls", StallsToJson(r.stalls)},
        {"playerWon", r.outcome == LevelOutcome::Win},
        {"timedOut", r.outcome == LevelOutcome::Timeout},
        {"winner", r.winner.empty() ? nlohmann::json() : nlohmann::json(r.winner)},
        {"playFrames", r.playFrames},
        {"trapCatches", trapCatches},
        {"racers", std::move(racers)},
    };
}

nlohmann::json ReportToJson(const SimulationReport& report) {
    nlohmann::json levels = nlohmann::json::array();
    for (const LevelResult& r : report.levels) levels.push_back(LevelResultToJson(r));
    return ReportToJson(report, std::move(levels));
}

// Does not look inside the given entries: the summary comes from the report's own list, which must
// therefore hold one outcome for each entry.
nlohmann::json ReportToJson(const SimulationReport& report, nlohmann::json levels) {
    const int races = static_cast<int>(report.levels.size());
    return {
        {"seed", report.seed},
        {"seeds", report.seeds},
        {"framesPerLevel", report.framesPerLevel},
        {"levels", std::move(levels)},
        {"summary",
         {
             {"levels", LevelCount(report)},
             {"races", races},
             {"won", report.Count(LevelOutcome::Win)},
             {"lost", report.Count(LevelOutcome::Lose)},
             {"timedOut", report.Count(LevelOutcome::Timeout)},
             {"notLoaded", report.Count(LevelOutcome::NotLoaded)},
             {"ended", report.ended()},
             {"endedPercent", PercentValue(report.ended(), races)},
         }},
    };
}
