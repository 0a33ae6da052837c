#pragma once
// The game's one random source. Seeding it with InitState makes a run repeatable on any
// machine: the generator and the mappings to floats and ranges are all our own code.
// Without a seed it starts from a seed picked at start-up, which seed() reports.
#include <cstdint>

namespace engine {

class Random {
public:
    static void InitState(uint32_t seed);
    // The seed last given to InitState, or the one picked at start-up.
    static uint32_t seed();

    // Uniform in [0, 1], both ends included.
    static float value();
    // Uniform between min and max, both ends included (the bounds may come in either order).
    static float Range(float min, float max);
    // Uniform integer in [min, max): min included, max excluded; min when max <= min.
    static int Range(int min, int max);
};

namespace random_detail {
// 24 random bits onto an even grid over [0, 1]: 0 maps to 0.0 and 0xFFFFFF to exactly 1.0.
inline float UnitFromBits(uint32_t bits24) {
    return static_cast<float>(bits24 & 0xFFFFFFu) / 16777215.0f;
}
// Maps t in [0, 1] between the bounds; rounding never takes the result past them.
float Lerp(float min, float max, float t);
}  // namespace random_detail

}  // namespace engine
