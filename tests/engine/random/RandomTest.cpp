/*
 * Checks the random numbers from the raw generator up: first the Pcg32 sequence, then the mappings
 * from bits to floats, then the static Random functions that draw from one shared state. Tests
 * whose result depends on the drawn values seed that state first, so they repeat on each run
 * whatever the test order. Float ranges include both ends and accept them in either order, while
 * int ranges leave out the maximum. The statistical bounds are set against kDraws, so the two must
 * change together.
 */
#include "engine/random/Random.h"

#include <gtest/gtest.h>

#include <bit>
#include <climits>
#include <cstdint>
#include <map>
#include <vector>

#include "engine/random/Pcg32.h"

namespace engine {
namespace {

constexpr int kDraws = 20000;

TEST(Pcg32, MatchesThePublishedSequenceForSeed42Stream54) {
    // The first outputs of the reference PCG32 demonstration program for this seed and stream.
    Pcg32 generator(42u, 54u);
    const std::vector<uint32_t> expected = {0xa15c02b7u, 0x7b47f409u, 0xba1d3330u,
                                            0x83d2f293u, 0xbfa4784bu, 0xcbed606eu};
    for (uint32_t want : expected) EXPECT_EQ(generator.NextUint(), want);
}

TEST(RandomMapping, TheLowestAndHighestBitsMapToExactlyZeroAndOne) {
    EXPECT_EQ(random_detail::UnitFromBits(0u), 0.0f);
    // The highest 24-bit value must give exactly 1, which dividing by 2^24 would miss: 16777215 /
    // 16777216 is below 1.
    EXPECT_EQ(random_detail::UnitFromBits(0xFFFFFFu), 1.0f);
    EXPECT_LT(random_detail::UnitFromBits(0xFFFFFEu), 1.0f);
    EXPECT_GT(random_detail::UnitFromBits(1u), 0.0f);
}

TEST(RandomMapping, BothEndsOfAFloatRangeAreReachedAndNeverPassed) {
    struct Case { float min, max; };
    // The reversed pair {10, -10} and the zero-width pair {2, 2} are valid input. The ends must
    // come out exactly, where a plain min + (max - min) * t can round away from max.
    const std::vector<Case> cases = {{0, 1}, {-5, 5}, {0.1f, 0.7f}, {-1e6f, 3.3f}, {10, -10}, {2, 2}};
    for (const Case& c : cases) {
        const float low = std::min(c.min, c.max);
        const float high = std::max(c.min, c.max);
        EXPECT_EQ(random_detail::Lerp(c.min, c.max, 0.0f), c.min) << c.min << ".." << c.max;
        EXPECT_EQ(random_detail::Lerp(c.min, c.max, 1.0f), c.max) << c.min << ".." << c.max;
        for (float t : {0.25f, 0.5f, 0.999999f}) {
            const float v = random_detail::Lerp(c.min, c.max, t);
            EXPECT_GE(v, low);
            EXPECT_LE(v, high);
        }
    }
}

TEST(Random, FloatDrawsStayInsideTheirRangeAndSpreadOverIt) {
    struct Case { float min, max; };
    const std::vector<Case> cases = {{0, 1}, {-5, 5}, {0.1f, 0.7f}, {100, 101}, {3, -3}, {2, 2}};
    Random::InitState(7);
    for (const Case& c : cases) {
        const float low = std::min(c.min, c.max);
        const float high = std::max(c.min, c.max);
        float seenLow = high;
        float seenHigh = low;
        double sum = 0;
        for (int i = 0; i < kDraws; ++i) {
            const float v = Random::Range(c.min, c.max);
            ASSERT_GE(v, low) << c.min << ".." << c.max;
            ASSERT_LE(v, high) << c.min << ".." << c.max;
            seenLow = std::min(seenLow, v);
            seenHigh = std::max(seenHigh, v);
            sum += v;
        }
        const double width = high - low;
        // Over {-5, 5} the lowest of the 20000 draws must come within 0.1 of -5. For {2, 2} the
        // width is 0, so both ends must be met exactly.
        EXPECT_LE(seenLow - low, width * 0.01) << c.min << ".." << c.max;
        EXPECT_LE(high - seenHigh, width * 0.01) << c.min << ".." << c.max;
        EXPECT_NEAR(sum / kDraws, (low + high) / 2.0, width * 0.02 + 1e-6) << c.min << ".." << c.max;
    }
}

TEST(Random, ValueStaysInTheUnitInterval) {
    Random::InitState(99);
    for (int i = 0; i < kDraws; ++i) {
        const float v = Random::value();
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
    }
}

TEST(Random, IntDrawsIncludeMinExcludeMaxAndHitEveryValueEvenly) {
    struct Case { int min, max; };
    const std::vector<Case> cases = {{0, 2}, {1, 4}, {-3, 3}, {-10, -7}, {5, 6}, {0, 10}};
    Random::InitState(12345);
    for (const Case& c : cases) {
        std::map<int, int> counts;
        for (int i = 0; i < kDraws; ++i) {
            const int v = Random::Range(c.min, c.max);
            ASSERT_GE(v, c.min) << c.min << ".." << c.max;
            ASSERT_LT(v, c.max) << c.min << ".." << c.max;
            ++counts[v];
        }
        const int span = c.max - c.min;
        // Each draw is already known to lie in [min, max), so as many distinct values as the span
        // means none was missed: {-3, 3} must give the six values -3 to 2.
        ASSERT_EQ(static_cast<int>(counts.size()), span) << c.min << ".." << c.max;
        const double expected = static_cast<double>(kDraws) / span;
        // For {0, 10} each value is expected 2000 times and may stray by 200.
        for (const auto& [v, n] : counts) EXPECT_NEAR(n, expected, expected * 0.1) << "value " << v;
    }
}

TEST(Random, IntRangeWithMaxNotAboveMinReturnsMin) {
    struct Case { int min, max; };
    // For {INT_MAX, INT_MIN} the difference max - min does not fit in an int, so the order has to
    // be settled before any such subtraction.
    const std::vector<Case> cases = {{3, 3}, {5, 2}, {0, -1}, {INT_MAX, INT_MIN}, {-4, -4}};
    for (const Case& c : cases) EXPECT_EQ(Random::Range(c.min, c.max), c.min) << c.min << ".." << c.max;
}

TEST(Random, TheWidestIntRangeDoesNotOverflow) {
    Random::InitState(3);
    bool sawNegative = false;
    bool sawPositive = false;
    for (int i = 0; i < 1000; ++i) {
        // The span here is 4294967295, more than an int can hold.
        const int v = Random::Range(INT_MIN, INT_MAX);
        EXPECT_LT(v, INT_MAX);
        sawNegative |= v < 0;
        sawPositive |= v > 0;
    }
    EXPECT_TRUE(sawNegative);
    EXPECT_TRUE(sawPositive);
}

// Seeds the shared state and returns 150 floats, mixing three kinds of draw so that their order is
// part of what is compared. The argument types choose the overload: the int draw gives 0 to 6,
// which a float holds exactly.
std::vector<float> DrawMix(uint32_t seed) {
    Random::InitState(seed);
    std::vector<float> out;
    for (int i = 0; i < 50; ++i) {
        out.push_back(Random::value());
        out.push_back(Random::Range(-2.0f, 8.0f));
        out.push_back(static_cast<float>(Random::Range(0, 7)));
    }
    return out;
}

TEST(Random, TheSameSeedRepeatsTheSameSequenceAndAnotherSeedDoesNot) {
    EXPECT_EQ(DrawMix(2024), DrawMix(2024));
    EXPECT_NE(DrawMix(2024), DrawMix(2025));
    Random::InitState(77);
    EXPECT_EQ(Random::seed(), 77u);
}

TEST(Random, ASeedGivesTheSameNumbersOnEveryMachine) {
    // Pinned outputs: a change here means saved replays and seeded runs no longer repeat.
    Random::InitState(1);
    const int a = Random::Range(0, 1000000);
    const int b = Random::Range(0, 1000000);
    const float c = Random::value();
    EXPECT_EQ(a, 758663);
    EXPECT_EQ(b, 677045);
    // Compares the bits, since a tolerant float comparison would let a difference in the last
    // place pass.
    EXPECT_EQ(std::bit_cast<uint32_t>(c), 0x3EF8B6ADu) << c;
}

}  // namespace
}  // namespace engine
