#pragma once
// Level-building records: one placed piece of a level. Kept with the game; play never reads them.
#include <string>
#include <vector>

#include "engine/math/Math.h"
#include "subsystems/race/board/TileData.h"

struct LevelBuilderData {
    std::string objectPath;  // which piece template to place
    std::string parentName;  // name of the object the piece is placed under
    engine::Vector3 position{0, 0, 0};
    engine::Vector3 scale{1, 1, 1};
    engine::Quaternion rotation{1, 0, 0, 0};
    std::vector<TileData> tileData;
    engine::Vector3 trackScale{1, 1, 1};
    engine::Vector3 tilesParentPosition{0, 0, 0};
    float trackLength = 0;
};
