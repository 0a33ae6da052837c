// The level's measured area: grown from the origin over the renderers, "IgnoreBounds" left out, margin in x and z.
#include "subsystems/environment/LevelBounds.h"

#include "EnvironmentFixture.h"

namespace {

// The default tag lets a row leave it out; a piece that should be ignored names its tag as the
// third value.
struct Piece {
    engine::Vector3 centre;
    engine::Vector3 size;
    const char* tag = "Untagged";
};

struct AreaCase {
    const char* name;
    std::vector<Piece> pieces;
    float margin;
    engine::Vector3 min;
    engine::Vector3 max;
};

class LevelArea : public EnvironmentFixture, public ::testing::WithParamInterface<AreaCase> {};

TEST_P(LevelArea, EnclosesTheOriginAndTheCountedRenderersWithTheMarginInXAndZ) {
    const AreaCase& c = GetParam();
    // The pieces must exist before measuring: MeasureLevelBounds receives only the margin and
    // finds the renderers itself.
    for (const Piece& p : c.pieces) AddBox(p.centre, p.size, p.tag);
    const engine::Bounds area = environment::MeasureLevelBounds(c.margin);
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(area.min()[i], c.min[i], 1e-4f) << "axis " << i;
        EXPECT_NEAR(area.max()[i], c.max[i], 1e-4f) << "axis " << i;
    }
}

// The far piece spans 9 to 11 in x, yet its area starts at 0 because the origin is always
// enclosed. In the margin row the z half-size 4 grows by 1.5 to 5.5, while the y half-size stays
// 3.
INSTANTIATE_TEST_SUITE_P(
    Levels, LevelArea,
    ::testing::Values(
        AreaCase{"NothingGivesTheOriginWidenedByTheMargin", {}, 2, {-2, 0, -2}, {2, 0, 2}},
        AreaCase{"FarPiecesStillReachTheOrigin", {{{10, 5, 20}, {2, 2, 2}}}, 0, {0, 0, 0}, {11, 6, 21}},
        AreaCase{"MarginWidensXAndZButNotY", {{{0, 0, 0}, {4, 6, 8}}}, 1.5f, {-3.5f, -3, -5.5f}, {3.5f, 3, 5.5f}},
        AreaCase{"IgnoreBoundsPiecesAreLeftOut",
                 {{{0, 0, 0}, {2, 2, 2}}, {{50, 0, 50}, {2, 2, 2}, "IgnoreBounds"}},
                 0,
                 {-1, -1, -1},
                 {1, 1, 1}},
        AreaCase{"SeveralPiecesAreAllEnclosed",
                 {{{-5, 0, 0}, {2, 2, 2}}, {{5, 0, 10}, {2, 2, 2}}},
                 0,
                 {-6, -1, -1},
                 {6, 1, 11}}),
    [](const auto& p) { return std::string(p.param.name); });

using LevelAreaObjects = EnvironmentFixture;

// If the inactive box counted, the maximum x would be 30 + 1 = 31. With nothing else in the scene
// and no margin, the area stays at the origin.
TEST_F(LevelAreaObjects, RenderersOnInactiveObjectsAreNotCounted) {
    AddBox({30, 0, 0}, {2, 2, 2})->SetActive(false);
    const engine::Bounds area = environment::MeasureLevelBounds(0);
    EXPECT_FLOAT_EQ(area.max().x, 0.0f);
}

}  // namespace
