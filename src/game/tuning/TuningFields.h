#pragma once
// The tuning record as a tree of named fields: each key of the tuning file with its accepted range and the member it
// fills. The loader reads by it and the tests walk it, so a key, its unit and its range are written once.
#include <cstdint>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/math/Math.h"

struct Tuning;

struct TuningField {
    std::string_view key;  // with its unit suffix (Tuning.h)
    std::variant<float*, int32_t*, engine::Vector3*> value;
    double lo = 0;  // the accepted range, of each component for a vector
    double hi = 0;
    bool loOpen = false;  // (lo, hi]: the value must stay above lo
};

struct TuningGroup {
    std::string_view key;  // empty for the whole file
    std::vector<TuningField> fields;
    std::vector<TuningGroup> groups;
};

// The file's tree, its fields pointing into `tuning`.
TuningGroup TuningTable(Tuning& tuning);
