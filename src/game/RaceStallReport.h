#pragma once
// Why a race did not end: one entry per racer, taken when the race ran out of time or stalled, saying who it is,
// where it stands, what it is doing and how long it has been still. Text and JSON forms.
//
//   "  opponent 2: sweeping at full power 7.0, its arc hits nothing; at (1.20, 0.40, 33.05) on tile 14 above
//    Tile \"Tiles/Tile 15\"; still for 41.3 s"
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/math/Math.h"
#include "game/RacerActivity.h"

struct RacerStall {
    std::string racer;          // "player", "opponent 1", "opponent 2"... (opponents in start order)
    engine::Vector3 position{0};  // m, its hips
    int tile = 0;               // the number of the last normal tile under its hips
    // What the landing rule's standing ray meets below its body: its tag and ObjectPath; both empty for nothing.
    std::string belowTag;
    std::string belowName;
    RacerActivity activity = RacerActivity::WaitingForStart;
    std::string doing;          // the activity with its details
    float stillSeconds = 0;     // s of game time since its hips last moved (RaceWatch's measure)
};

// The line printed under a race that did not end, indented by two spaces.
std::string FormatRacerStall(const RacerStall& stall);
// {"racer", "position": [x, y, z], "tile", "below": {"tag", "name"} or null, "activity", "doing", "stillSeconds"}
nlohmann::json RacerStallToJson(const RacerStall& stall);
// A JSON list of RacerStallToJson entries.
nlohmann::json StallsToJson(const std::vector<RacerStall>& stalls);
