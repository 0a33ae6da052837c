#pragma once
// How far a level may reach. The scenery around a level (the tower scatter, the motes) is sized to the box that
// holds the world origin and everything the level draws, so one object far out would make that box, and the
// scenery with it, enormous. Every placed piece, racer, target, finish and camera must therefore lie, with its own
// extent, within kMaxLevelReach of the origin in x and in z.
#include "game/level/JsonFieldReader.h"
#include "game/level/LevelFile.h"

inline constexpr float kMaxLevelReach = 500;  // world units from the origin, in x and in z

// Reports each object that reaches too far, one line per object. Call it on a level read without errors.
void CheckLevelArea(JsonFieldReader& r, const LevelFile& level);
