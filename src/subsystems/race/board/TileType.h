#pragma once
// The three kinds of tile on a track. Stored as 32-bit integers in level files.
#include <cstdint>

enum class TileType : int32_t {
    Normal = 0,
    PositiveTeleport = 1,
    NegativeTeleport = 2,
};
