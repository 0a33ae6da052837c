// A race in the real game loop makes no allocation: the game scene on the null back end, a shipped level, the
// player's autopilot and the opponents racing for up to 30 s of game time. Every frame from the one after the
// starting tap until the race ends is counted, the worst included; the frame that ends the race (the end panel
// coming up) and what follows it are not part of the race. A race being recorded (play --record) allocates nothing
// either: its lines go into a buffer reserved up front.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>

#include "../../bench/support/GameRace.h"
#include "game/replay/RaceRecorder.h"
#include "support/CountedAllocations.h"

namespace {

constexpr float kRaceSeconds = 30.0f;
constexpr int kRaceFrames = static_cast<int>(kRaceSeconds / bench::kFrameSeconds);
constexpr int kShippedLevels = 12;

// Races the level from its starting tap for up to 30 s; the failures name the first frames that allocate.
void ExpectNoFrameAllocates(bench::GameRace& race) {
    ASSERT_TRUE(race.WaitForLevel());
    race.Start();
    int raceFrames = 0;
    std::ostringstream allocating;  // "frame: count" of the first frames that allocate
    int allocatingFrames = 0;
    for (int frame = 0; raceFrames < kRaceFrames && frame < kRaceFrames * 2; ++frame) {
        const bool wasRacing = race.racing();
        race.FeedInput();  // the scripted fingers are the test's, not the game's
        const long long before = counting::Allocations();
        race.Step();
        const long long made = counting::Allocations() - before;
        if (race.ended()) break;
        if (!wasRacing) continue;  // before the start, and the starting tap's own frame
        ++raceFrames;
        if (made == 0) continue;
        if (++allocatingFrames <= 5) allocating << " " << raceFrames << ": " << made;
    }
    EXPECT_GT(raceFrames, 250) << "the race ran for less than 5 s of game time";
    EXPECT_EQ(allocatingFrames, 0) << "frames of the race that allocate (frame: allocations):" << allocating.str();
}

class RaceAllocationTest : public ::testing::TestWithParam<int> {};

TEST_P(RaceAllocationTest, NoFrameOfTheRaceAllocates) {
#if !TILELEAP_COUNTS_ALLOCATIONS
    GTEST_SKIP() << "allocations are not counted under AddressSanitizer";
#else
    bench::GameRace race({.level = GetParam()});
    ExpectNoFrameAllocates(race);
#endif
}

// Level 7 throws traps onto its tiles: in the colour-blind-safe look each throw and catch restyles a tile.
TEST(RaceAllocationWithAccessibility, NoFrameAllocatesWithTheColourBlindTilesReducedMotionAndLargeTextOn) {
#if !TILELEAP_COUNTS_ALLOCATIONS
    GTEST_SKIP() << "allocations are not counted under AddressSanitizer";
#else
    bench::GameRace race({.level = 6, .accessibilitySwitches = true});
    int trapsThrown = 0;
    race.game().assets().playerHitTarget->AddListener([&] { ++trapsThrown; });
    ExpectNoFrameAllocates(race);
    EXPECT_GT(trapsThrown, 0) << "the race saw a trap thrown onto a tile";
#endif
}

INSTANTIATE_TEST_SUITE_P(Shipped, RaceAllocationTest, ::testing::Range(0, kShippedLevels),
                         [](const ::testing::TestParamInfo<int>& param) {
                             return "level" + std::to_string(param.param + 1);
                         });

TEST(RecordedRaceAllocationTest, NoFrameOfARecordedRaceAllocates) {
#if !TILELEAP_COUNTS_ALLOCATIONS
    GTEST_SKIP() << "allocations are not counted under AddressSanitizer";
#else
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("tileleap-recorded-race-" + std::to_string(::getpid()) + ".jsonl");
    std::string error;
    // Before the race: the recorder's trace outlives the scene, whose racers' channels call into it.
    std::unique_ptr<RaceRecorder> recorder = RaceRecorder::Open(file.string(), {}, error);
    ASSERT_TRUE(recorder) << error;
    {
        bench::GameRace race({});
        recorder->Attach(race.engine(), *engine::Input::backend(), race.game());
        ExpectNoFrameAllocates(race);
        recorder->Detach();
    }
    std::filesystem::remove(file);
#endif
}

}  // namespace
