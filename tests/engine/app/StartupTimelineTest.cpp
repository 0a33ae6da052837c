// The start-up's breakdown: steps in the order they end, a step marked twice adding up, and the report's lines.
#include "engine/app/StartupTimeline.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

using Clock = StartupTimeline::Clock;
using std::chrono::milliseconds;

TEST(StartupTimeline, EachMarkEndsTheStepSinceTheLastAndTheReportListsThemThenTheTotalThenTheNotes) {
    const Clock::time_point start{};
    StartupTimeline timeline(start);
    timeline.Mark("window_gl", start + milliseconds(40));
    timeline.Mark("scene", start + milliseconds(45));
    timeline.Mark("levels", start + milliseconds(47));
    timeline.Mark("scene", start + milliseconds(50));  // a second stretch of the same step
    timeline.Note("art_from_cache", 1);

    EXPECT_DOUBLE_EQ(timeline.StepMs("window_gl"), 40);
    EXPECT_DOUBLE_EQ(timeline.StepMs("scene"), 8);
    EXPECT_DOUBLE_EQ(timeline.StepMs("levels"), 2);
    EXPECT_DOUBLE_EQ(timeline.StepMs("never"), 0);
    EXPECT_DOUBLE_EQ(timeline.TotalMs(), 50);
    EXPECT_EQ(timeline.Report(),
              "window_gl_ms=40.0\n"
              "scene_ms=8.0\n"
              "levels_ms=2.0\n"
              "total_ms=50.0\n"
              "art_from_cache=1\n");
}

TEST(StartupTimeline, TheProcessBeganBeforeItsFirstMark) {
    const Clock::time_point began = StartupTimeline::ProcessStart();
    StartupTimeline timeline(began);
    timeline.Mark("process_start");
    EXPECT_GE(timeline.StepMs("process_start"), 0);
    EXPECT_LE(began, Clock::now());
}

}  // namespace
}  // namespace engine
