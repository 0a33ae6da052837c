#pragma once
// Which way a turning ground piece turns a racer that comes to rest on it.
#include <cstdint>

enum class TurnDirection : int32_t {
    Left = 0,
    Right = 1,
};
