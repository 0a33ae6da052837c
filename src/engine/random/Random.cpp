#include "engine/random/Random.h"

#include <algorithm>
#include <random>

#include "engine/random/Pcg32.h"

namespace engine {

namespace {

// A fixed stream, so that the seed alone decides the sequence.
constexpr uint64_t kStream = 0x54696C656C656170ull;

uint32_t StartUpSeed() {
    try {
        std::random_device device;
        return device();
    } catch (...) {
        // No entropy source: still start, on a fixed seed.
        return 0x5EEDu;
    }
}

struct Source {
    uint32_t seed;
    Pcg32 generator;
    explicit Source(uint32_t s) : seed(s), generator(s, kStream) {}
};

Source& TheSource() {
    static Source source(StartUpSeed());
    return source;
}

}  // namespace

namespace random_detail {
float Lerp(float min, float max, float t) {
    const float result = min + (max - min) * t;
    const float low = std::min(min, max);
    const float high = std::max(min, max);
    return std::clamp(result, low, high);
}
}  // namespace random_detail

void Random::InitState(uint32_t seed) {
    Source& source = TheSource();
    source.seed = seed;
    source.generator.Seed(seed, kStream);
}

uint32_t Random::seed() { return TheSource().seed; }

float Random::value() { return random_detail::UnitFromBits(TheSource().generator.NextUint() >> 8u); }

float Random::Range(float min, float max) { return random_detail::Lerp(min, max, value()); }

int Random::Range(int min, int max) {
    if (max <= min) return min;
    // The span fits in 32 unsigned bits even for [INT_MIN, INT_MAX).
    const auto span = static_cast<uint32_t>(static_cast<int64_t>(max) - static_cast<int64_t>(min));
    // Reject the few low draws that would make some results more likely than others.
    const uint32_t threshold = (0u - span) % span;
    Pcg32& generator = TheSource().generator;
    uint32_t draw = generator.NextUint();
    while (draw < threshold) draw = generator.NextUint();
    return static_cast<int>(static_cast<int64_t>(min) + static_cast<int64_t>(draw % span));
}

}  // namespace engine
