#pragma once
// The record of one tile: its kind and its number.
#include <cstdint>

#include "subsystems/race/board/TileType.h"

struct TileData {
    TileType tileType = TileType::Normal;
    // Normal tile: its track position plus the handler's start index, assigned at level load.
    // Teleport tile: the signed number of tiles to move, set by the level and never renumbered.
    int32_t tileNumber = 0;

    friend bool operator==(const TileData&, const TileData&) = default;
};
