// The path of a position shake: its length, its bounds, its fade-out and its repeatability.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/random/Random.h"
#include "engine/tween/ShakePath.h"

using namespace engine;

namespace {

// Builds lists of shake offsets and checks their length, bounds and repeatability, then samples a
// hand-made list. Path() returns a fresh list for the given options and duration; its first and
// last entries are the rest position, so the loops over turns skip both. The turns draw on the
// shared Random state, so the bounds are written to hold for whatever is drawn, and only the
// repeatability test sets a seed.
std::vector<Vector3> Path(const ShakeOptions& options, float seconds) {
    std::vector<Vector3> offsets;
    BuildShakePath(options, seconds, offsets);
    return offsets;
}

}  // namespace

TEST(ShakePath, HasOneTurnPerVibratoPerSecondAndStartsAndEndsAtRest) {
    struct Case {
        int vibrato;
        float seconds;
        size_t expectedPoints;  // turns + 1
    };
    // Turns are vibrato times seconds: 30 * 0.5 gives 15 turns and 16 points. 10 * 0.05 is only
    // half a turn, so the minimum of two applies, as it does for zero and negative input.
    const Case cases[] = {
        {10, 1, 11}, {30, 0.5f, 16}, {10, 0.05f, 3},  // at least two turns, however short
        {0, 1, 3},   {-5, 1, 3},     {10, -1, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.vibrato) + " over " + std::to_string(c.seconds));
        const auto offsets = Path({Vector3(1), c.vibrato, 90, true}, c.seconds);
        // Stops the test on a wrong size, since front() and back() must not be called on an empty
        // list.
        ASSERT_EQ(offsets.size(), c.expectedPoints);
        EXPECT_EQ(offsets.front(), Vec3::zero);
        EXPECT_EQ(offsets.back(), Vec3::zero);
    }
}

TEST(ShakePath, OffsetsStayWithinTheStrengthOfEachAxisAndFadeOutWhenAsked) {
    const Vector3 strength{2, 0.5f, 0};
    for (bool fadeOut : {false, true}) {
        SCOPED_TRACE(fadeOut ? "fading" : "steady");
        const auto offsets = Path({strength, 20, 90, fadeOut}, 1);
        const float turns = static_cast<float>(offsets.size() - 1);
        for (size_t k = 1; k + 1 < offsets.size(); ++k) {
            // With 20 turns the fade falls from 0.95 at the first turn to 0.05 at the last one
            // before rest.
            const float fade = fadeOut ? (turns - static_cast<float>(k)) / turns : 1.0f;
            const Vector3 o = offsets[k];
            EXPECT_LE(std::abs(o.x), strength.x * fade + 1e-5f);
            EXPECT_LE(std::abs(o.y), strength.y * fade + 1e-5f);
            EXPECT_EQ(o.z, 0);  // no strength, no movement on that axis
            // The offset is a unit direction scaled by the strength and the fade.
            const Vector3 direction{o.x / strength.x, o.y / strength.y, 0};
            // The axis checks alone would accept a corner such as (2, 0.5), whose direction has
            // length 1.41. The z part is set to 0 because dividing by its zero strength would give
            // NaN.
            EXPECT_LE(glm::length(direction), fade + 1e-4f);
        }
    }
}

TEST(ShakePath, WithoutRandomnessEveryTurnGoesStraightBackAlongOneLine) {
    const auto offsets = Path({Vector3(1), 10, 0, false}, 1);
    // The first turn may point anywhere, so it serves as the reference for all later ones.
    const Vector3 first = offsets[1];
    EXPECT_NEAR(glm::length(first), 1, 1e-4f);
    for (size_t k = 1; k + 1 < offsets.size(); ++k) {
        const float sign = k % 2 == 1 ? 1.0f : -1.0f;
        EXPECT_NEAR(glm::distance(offsets[k], first * sign), 0, 1e-4f);
    }
}

TEST(ShakePath, TurnsStrayFromStraightBackByNoMoreThanTheRandomness) {
    const float randomness = 30;
    const auto offsets = Path({Vector3(1), 40, randomness, false}, 1);
    // Starts at 2 because entry 0 is the zero vector, which cannot be normalized.
    for (size_t k = 2; k + 1 < offsets.size(); ++k) {
        const float cosine = glm::dot(glm::normalize(offsets[k]), -glm::normalize(offsets[k - 1]));
        // A larger cosine means a smaller angle, so the limit of 30 degrees becomes a lower bound
        // of about 0.866.
        EXPECT_GE(cosine, std::cos(glm::radians(randomness)) - 1e-4f);
    }
}

TEST(ShakePath, ASeededRandomSourceRepeatsTheSameShake) {
    Random::InitState(42);
    const auto first = Path({}, 1);
    // Building the first path used up random numbers, so the seed has to be set again before the
    // second.
    Random::InitState(42);
    const auto again = Path({}, 1);
    EXPECT_EQ(first, again);
    // Guards against a path that ignores the generator, which would pass the equality above.
    Random::InitState(43);
    EXPECT_NE(Path({}, 1), first);
}

TEST(ShakePath, SamplingWalksInStraightLinesFromOffsetToOffset) {
    const std::vector<Vector3> offsets{Vec3::zero, {2, 0, 0}, {0, 4, 0}, Vec3::zero};
    struct Case {
        float p;
        Vector3 expected;
    };
    // Four offsets make three stretches of equal share. At 0.5 the sample is 1.5 stretches in,
    // midway between (2, 0, 0) and (0, 4, 0), which is (1, 2, 0).
    const Case cases[] = {
        {0, Vec3::zero}, {1.0f / 3, {2, 0, 0}}, {0.5f, {1, 2, 0}}, {1, Vec3::zero},
        {-1, Vec3::zero}, {2, Vec3::zero},  // outside the path: clamped to its ends
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.p);
        const Vector3 v = SampleShakePath(offsets, c.p);
        EXPECT_NEAR(glm::distance(v, c.expected), 0, 1e-5f);
    }
    EXPECT_EQ(SampleShakePath({}, 0.5f), Vec3::zero);
}
