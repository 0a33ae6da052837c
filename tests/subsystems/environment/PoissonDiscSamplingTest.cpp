// Points generated with a minimum spacing, grown from the rectangle's centre.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/random/Random.h"
#include "subsystems/environment/PoissonDiscSampling.h"

namespace {

struct SpacingCase {
    const char* name;
    float radius;
    engine::Vector2 size;
    int samples;
};

class PoissonSpacing : public ::testing::TestWithParam<SpacingCase> {};

TEST_P(PoissonSpacing, EveryPointLiesInTheRegionAndNoTwoAreCloserThanTheRadius) {
    const SpacingCase& c = GetParam();
    engine::Random::InitState(7);
    const std::vector<engine::Vector2> points = PoissonDiscSampling::GeneratePoints(c.radius, c.size, c.samples);
    ASSERT_FALSE(points.empty());
    for (size_t i = 0; i < points.size(); ++i) {
        EXPECT_GE(points[i].x, 0.0f);
        EXPECT_LT(points[i].x, c.size.x);
        EXPECT_GE(points[i].y, 0.0f);
        EXPECT_LT(points[i].y, c.size.y);
        for (size_t j = i + 1; j < points.size(); ++j)
            EXPECT_GE(glm::distance(points[i], points[j]), c.radius * 0.9999f) << "points " << i << " and " << j;
    }
}

TEST_P(PoissonSpacing, TheRegionIsFilledWithoutLargeGaps) {
    // With many tries per spawn point the fill leaves no large gap: a spot 3 x radius from every point would leave
    // a wide valid patch in its nearest point's ring, which the tries would almost surely have hit. A generator
    // that stops growing early (a spawn point dropped after one success, say) leaves such gaps.
    const SpacingCase& c = GetParam();
    engine::Random::InitState(11);
    const std::vector<engine::Vector2> points = PoissonDiscSampling::GeneratePoints(c.radius, c.size, 60);
    const float step = c.radius * 0.5f;
    int holes = 0;
    for (float x = c.radius; x < c.size.x - c.radius; x += step) {
        for (float y = c.radius; y < c.size.y - c.radius; y += step) {
            bool covered = false;
            for (engine::Vector2 p : points) covered = covered || glm::distance(p, engine::Vector2(x, y)) < 3.0f * c.radius;
            holes += covered ? 0 : 1;
        }
    }
    EXPECT_EQ(holes, 0);
}

INSTANTIATE_TEST_SUITE_P(Regions, PoissonSpacing,
                         ::testing::Values(SpacingCase{"Square", 1.0f, {10, 10}, 30},
                                           SpacingCase{"Wide", 0.5f, {12, 3}, 30},
                                           SpacingCase{"FractionalCells", 0.7f, {5.3f, 7.9f}, 10},
                                           SpacingCase{"OneTry", 1.0f, {8, 8}, 1}),
                         [](const auto& p) { return std::string(p.param.name); });

struct EmptyCase {
    const char* name;
    float radius;
    engine::Vector2 size;
    int samples;
};

class PoissonEmpty : public ::testing::TestWithParam<EmptyCase> {};

TEST_P(PoissonEmpty, ReturnsNoPoints) {
    const EmptyCase& c = GetParam();
    engine::Random::InitState(3);
    EXPECT_TRUE(PoissonDiscSampling::GeneratePoints(c.radius, c.size, c.samples).empty());
}

INSTANTIATE_TEST_SUITE_P(
    Requests, PoissonEmpty,
    ::testing::Values(EmptyCase{"NoTries", 1.0f, {10, 10}, 0},
                      EmptyCase{"NegativeTries", 1.0f, {10, 10}, -5},
                      // Half-diagonal 0.707 < 1: every candidate is at least the radius from the centre, outside.
                      EmptyCase{"RegionSmallerThanTheRadiusFromItsCentre", 1.0f, {1, 1}, 30},
                      EmptyCase{"ZeroRadius", 0.0f, {10, 10}, 30},
                      EmptyCase{"EmptyRegion", 1.0f, {0, 10}, 30}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(PoissonDiscSampling, TheCentreIsASeedNotAPointAndTheFirstPointGrowsFromIt) {
    engine::Random::InitState(5);
    const engine::Vector2 size(20, 20);
    const std::vector<engine::Vector2> points = PoissonDiscSampling::GeneratePoints(1.5f, size, 30);
    ASSERT_FALSE(points.empty());
    for (engine::Vector2 p : points) EXPECT_GT(glm::distance(p, size * 0.5f), 0.0f);
    const float first = glm::distance(points.front(), size * 0.5f);
    EXPECT_GE(first, 1.5f * 0.9999f);
    EXPECT_LE(first, 3.0f * 1.0001f);
}

TEST(PoissonDiscSampling, TheSameSeedGivesTheSamePointsInTheSameOrder) {
    engine::Random::InitState(99);
    const auto first = PoissonDiscSampling::GeneratePoints(1.0f, {10, 6}, 30);
    engine::Random::InitState(99);
    const auto second = PoissonDiscSampling::GeneratePoints(1.0f, {10, 6}, 30);
    EXPECT_EQ(first, second);
}

}  // namespace
