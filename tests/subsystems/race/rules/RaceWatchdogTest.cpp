// The watchdog frees a racer that has not moved for its stall time during play, says why, and leaves alone a racer
// that moves, one that finished, and the player's racer while the race waits on the player.
#include "subsystems/race/rules/RaceWatchdog.h"

#include <string>

#include "engine/log/LogCapture.h"
#include "subsystems/race/rules/RulesFixture.h"

namespace rules_test {
namespace {

constexpr float kStallTime = 2.0f;  // s, short for the test

class RaceWatchdogTest : public RulesFixture {
protected:
    CountedChannel turnBack;
    Korvane::BoolVariable playing{true};
    GameObject* hip = nullptr;
    RaceWatchdog* watchdog = nullptr;

    void AddWatchdog(bool isPlayersRacer) {
        GameObject* racer = scene.CreateGameObject("Enemy 1");
        hip = scene.CreateGameObject("Hips", racer->transform());
        watchdog = racer->AddComponent<RaceWatchdog>();
        watchdog->hip = hip->transform();
        watchdog->isGamePlayStarted = &playing;
        watchdog->playerStopped = turnBack.get();
        watchdog->isPlayersRacer = isPlayersRacer;
        watchdog->stallTime = kStallTime;
    }
};

struct StallCase {
    const char* what;
    bool isPlayersRacer;
    void (RaceWatchdog::*moment)();  // the racer's last moment; null: none since the start
    bool freed;
    const char* why;  // in the warning
};

class StallTest : public RaceWatchdogTest, public ::testing::WithParamInterface<StallCase> {};

TEST_P(StallTest, ARacerStillForItsStallTimeIsFreedUnlessTheRaceWaitsOnThePlayer) {
    const StallCase& c = GetParam();
    AddWatchdog(c.isPlayersRacer);
    Run(0.1f);
    if (c.moment) (watchdog->*c.moment)();
    engine::LogCapture capture;
    Run(kStallTime - 0.2f);
    EXPECT_EQ(turnBack.raised, 0) << c.what << ": not yet";
    Run(0.4f);
    EXPECT_EQ(turnBack.raised, c.freed ? 1 : 0) << c.what;
    EXPECT_EQ(watchdog->freedCount(), c.freed ? 1 : 0) << c.what;
    if (!c.freed) return;
    ASSERT_EQ(capture.Count(engine::LogLevel::Warning), 1) << c.what;
    const std::string line = capture.lines().back().text;
    EXPECT_NE(line.find("Enemy 1 has not moved for 2 s"), std::string::npos) << line;
    EXPECT_NE(line.find(c.why), std::string::npos) << line;
}

INSTANTIATE_TEST_SUITE_P(
    Moments, StallTest,
    ::testing::Values(
        StallCase{"a leap that never ended", false, &RaceWatchdog::OnLaunch, true, "its leap never ended"},
        StallCase{"an opponent that did not jump on its turn", false, &RaceWatchdog::OnTurnBack, true,
                  "its turn came and it did not jump"},
        StallCase{"no jump since the start", false, nullptr, true, "it has not jumped since the start"},
        StallCase{"the player's leap that never ended", true, &RaceWatchdog::OnLaunch, true,
                  "its leap never ended"},
        StallCase{"the player thinking on its turn", true, &RaceWatchdog::OnTurnBack, false, ""},
        StallCase{"the player caught, waiting for its taps", true, &RaceWatchdog::OnTrapped, false, ""},
        StallCase{"a racer that finished", false, &RaceWatchdog::OnReachedEnd, false, ""}),
    [](const ::testing::TestParamInfo<StallCase>& stall) {
        std::string name = stall.param.what;
        for (char& ch : name)
            if (ch == ' ' || ch == '\'' || ch == ',') ch = '_';
        return name;
    });

TEST_F(RaceWatchdogTest, MovingOrPausedPlayIsNoStall) {
    AddWatchdog(false);
    watchdog->OnLaunch();
    // Creeping a little at a time, but moving.
    for (int i = 0; i < 10; ++i) {
        hip->transform()->SetPosition(hip->transform()->position() + Vector3(0.06f, 0, 0));
        Run(kStallTime * 0.5f);
    }
    EXPECT_EQ(turnBack.raised, 0);
    // Out of play (before the start, paused on the panel, after the end) nothing counts.
    playing.SetValue(false);
    Run(kStallTime * 2);
    EXPECT_EQ(turnBack.raised, 0);
    playing.SetValue(true);
    Run(kStallTime + 0.1f);
    EXPECT_EQ(turnBack.raised, 1) << "the count starts again with play";
}

}  // namespace
}  // namespace rules_test
