#pragma once
// The path of a position shake: offsets from the rest position, one per turn of the shake, walked in a line
// from one to the next. The first and the last offsets are zero, so a shake starts and ends at rest.
#include <vector>

#include "engine/math/Math.h"

namespace engine {

struct ShakeOptions {
    Vector3 strength{1, 1, 1};  // largest offset along each axis, world units (in the parent's space)
    int vibrato = 10;           // turns per second of the shake
    float randomness = 90;      // degrees; how far each turn's direction strays from straight back
    bool fadeOut = true;        // offsets shrink linearly to zero over the shake
};

// Fills `outOffsets` (reusing its capacity) with the offsets of a shake lasting `seconds`.
// Directions come from the engine's random source, so a seeded run shakes the same way every time.
void BuildShakePath(const ShakeOptions& options, float seconds, std::vector<Vector3>& outOffsets);

// The offset at progress p in [0, 1] along a path made by BuildShakePath.
Vector3 SampleShakePath(const std::vector<Vector3>& offsets, float p);

}  // namespace engine
