#pragma once
// Level texts small enough to read at a glance.

// The smallest level that passes: start ground, one tile piece, a turn, the finish ground.
inline constexpr const char* kBaseLevel = R"({
  "format": 1,
  "name": "fixture",
  "startIndex": 1,
  "pieces": [
    {"template": "Ground", "parent": "StartTrack", "position": [0, 0, -4], "groundIndex": 0},
    {"template": "TileTrack", "parent": "Track", "position": [0, 0, 0], "rotation": [0, 0, 0], "groundIndex": 1,
     "trackScale": [3, 0.5, 6], "tilesParentPosition": [0, 0, 0], "trackLength": 6,
     "tiles": [{"type": "Normal"}, {"type": "PositiveTeleport", "number": 2}, {"type": "NegativeTeleport", "number": -2}]},
    {"template": "Turn", "parent": "Track", "position": [0, 0, 6], "groundIndex": 2,
     "turn": {"direction": "Right", "end": [0, 0.4, 1.5]}},
    {"template": "Ground", "parent": "FinishTrack", "position": [0, 0, 9], "groundIndex": 3}
  ],
  "targetHolders": [{"position": [0, 0, 3], "targets": [[0, 1.5, 0]]}],
  "finish": {"position": [0, 1, 11], "size": [3, 2, 1], "chairPoint": {"position": [2, 0, 12], "rotation": [0, 180, 0]}},
  "racers": {"player": {"position": [0, 0.5, -3]}, "opponents": [{"position": [1, 0.5, -3]}]},
  "cameras": {"playerFollow": {"position": [0, 0, -4]}, "winCameraFollow": {"position": [0, 2, 11]}}
})";
