/*
 * Gives a RacerStall its two output forms, a line of text and a JSON object. Both treat the racer
 * as standing on nothing only when tag and name are both empty.
 */
#include "game/RaceStallReport.h"

#include <cmath>
#include <cstdio>

#include <nlohmann/json.hpp>

namespace {
// Millimetres and milliseconds are plenty in a report, and keep the JSON short.
double Rounded(float value) { return std::round(static_cast<double>(value) * 1000.0) / 1000.0; }
}  // namespace

std::string FormatRacerStall(const RacerStall& s) {
    // The fixed buffers take only numbers and set words, and snprintf cuts an overlong result
    // short. Names and the activity text have no length limit, so they are joined as strings
    // instead.
    char where[160];
    std::snprintf(where, sizeof where, "at (%.2f, %.2f, %.2f) on tile %d above ", static_cast<double>(s.position.x),
                  static_cast<double>(s.position.y), static_cast<double>(s.position.z), s.tile);
    char still[48];
    std::snprintf(still, sizeof still, "; still for %.1f s", static_cast<double>(s.stillSeconds));
    const std::string below = s.belowTag.empty() && s.belowName.empty() ? "nothing"
                                                                         : s.belowTag + " \"" + s.belowName + "\"";
    return "  " + s.racer + ": " + s.doing + "; " + where + below + still;
}

nlohmann::json RacerStallToJson(const RacerStall& s) {
    return {
        {"racer", s.racer},
        {"position", {Rounded(s.position.x), Rounded(s.position.y), Rounded(s.position.z)}},
        {"tile", s.tile},
        {"below", s.belowTag.empty() && s.belowName.empty()
                      ? nlohmann::json(nullptr)
                      : nlohmann::json{{"tag", s.belowTag}, {"name", s.belowName}}},
        {"activity", ActivityWord(s.activity)},
        {"doing", s.doing},
        {"stillSeconds", Rounded(s.stillSeconds)},
    };
}

nlohmann::json StallsToJson(const std::vector<RacerStall>& stalls) {
    // Made an array explicitly, because a default json value is null: with no racers the report
    // holds [].
    nlohmann::json list = nlohmann::json::array();
    for (const RacerStall& stall : stalls) list.push_back(RacerStallToJson(stall));
    return list;
}
