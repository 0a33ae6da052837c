// A float transition's steps: it adds each step, stops on exactly the final value once its size passes the final
// value's (sizes, not signed values), and counts as completed only on the final value itself.
#include <gtest/gtest.h>

#include <ostream>
#include <vector>

#include "subsystems/feedback/ShaderParamFloat.h"

using Korvane::ShaderParamFloat;
using Korvane::ShaderParamInfo;

namespace {

// Steps a float transition through a table of cases and compares its value and completion flag
// after each step. A case supplies the start, the end and three parallel lists, which must have
// equal lengths because one index runs through them all, bounded by the steps. Separate tests
// cover the state before Begin and the base record, which does nothing.
struct StepCase {
    const char* what;
    float initialValue;  // put in place by Begin
    float finalValue;
    std::vector<float> steps;
    std::vector<float> values;  // the current value after each step
    std::vector<bool> completed;
    friend void PrintTo(const StepCase& c, std::ostream* os) { *os << c.what; }
};

class FloatSteps : public ::testing::TestWithParam<StepCase> {};

}  // namespace

TEST_P(FloatSteps, EachStepAddsAndTheFinalValueIsReachedByMagnitude) {
    const StepCase& c = GetParam();
    ShaderParamFloat record;
    record.initialValue = c.initialValue;
    record.finalValue = c.finalValue;
    record.Begin();
    EXPECT_EQ(record.CurrentValue(), c.initialValue);
    for (size_t i = 0; i < c.steps.size(); ++i) {
        record.Advance(c.steps[i]);
        EXPECT_EQ(record.CurrentValue(), c.values[i]) << "after step " << i;
        EXPECT_EQ(record.IsCompleted(), c.completed[i]) << "after step " << i;
    }
}

// The clamp compares sizes after adding the step. From 0 to 1, 0.6 + 0.6 = 1.2 exceeds 1 and
// becomes 1. Towards -1, the value climbs to 0.5 and then 1, whose size equals but does not exceed
// the target's; only 1.5 passes it and snaps to -1. With a final value of 0, 0.5 + 0.1 = 0.6 is
// already larger, so the first step lands on 0.
INSTANTIATE_TEST_SUITE_P(
    ShaderParamFloat, FloatSteps,
    ::testing::Values(
        StepCase{"upToOneInQuarterSeconds", 0, 1, {0.25f, 0.25f, 0.25f, 0.25f}, {0.25f, 0.5f, 0.75f, 1},
                 {false, false, false, true}},
        StepCase{"anOvershootStopsOnTheFinalValue", 0, 1, {0.6f, 0.6f}, {0.6f, 1}, {false, true}},
        StepCase{"aFinalValueOfZeroIsReachedInTheFirstStep", 0.5f, 0, {0.1f}, {0}, {true}},
        StepCase{"aNegativeFinalValueIsReachedOnceTheSizePassesIt", 0, -1, {0.5f, 0.5f, 0.5f}, {0.5f, 1, -1},
                 {false, false, true}},
        StepCase{"aFinishedRecordStaysOnItsFinalValue", 1, 1, {0.25f}, {1}, {true}}),
    [](const auto& caseInfo) { return std::string(caseInfo.param.what); });

TEST(ShaderParamFloat, StartsFromZeroUntilBeginPutsTheInitialValueInPlace) {
    ShaderParamFloat record;
    record.initialValue = 0.7f;
    record.finalValue = 2;
    EXPECT_EQ(record.CurrentValue(), 0);
    EXPECT_EQ(record.duration, 1.0f);
    record.Begin();
    EXPECT_EQ(record.CurrentValue(), 0.7f);
}

// The current value stays 0 and so equals the final value, yet the record isn't completed: the
// base type does not compare the two, unlike the float version.
TEST(ShaderParamInfo, TheBaseRecordNeitherStartsNorMovesNorEnds) {
    ShaderParamInfo<int> record;
    record.initialValue = 3;
    record.finalValue = 0;
    record.Begin();
    record.Advance(5);
    EXPECT_EQ(record.CurrentValue(), 0);
    EXPECT_FALSE(record.IsCompleted());
}
