// One-shot timers: game and real time, overlapping starts, cancelling and destruction.
#include <gtest/gtest.h>

#include "common/TimerHelper.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/time/Time.h"

using namespace engine;

namespace {

// Counts how often a timer component fires its callback while the engine runs in frames of 0.1 s.
// SetUp adds the counting listener; a test then sets duration and clock, calls StartTimer and
// advances with Run. Each start is a separate timer with the duration it read at that moment, and
// CancelTimer reaches only the latest.
class TimerHelperTest : public ::testing::Test {
protected:
    Engine engine;
    TimerHelper* timer = engine.activeScene().CreateGameObject("timer")->AddComponent<TimerHelper>();
    int fired = 0;

    void SetUp() override { timer->callback.AddListener([this] { ++fired; }); }
    void Run(int frames, float frameTime) {
        for (int i = 0; i < frames; ++i) engine.Tick(frameTime);
    }
};

struct WaitCase {
    const char* name;
    bool isRealtime;
    float timeScale;
    int framesBeforeFiring;  // at 0.1 s of real time per frame, for a 0.5 s timer
};

class TimerHelperWaitTest : public TimerHelperTest, public ::testing::WithParamInterface<WaitCase> {};

}  // namespace

TEST_P(TimerHelperWaitTest, FiresOnceWhenItsClockHasRunTheDuration) {
    const WaitCase& c = GetParam();
    timer->duration = 0.5f;
    timer->isRealtime = c.isRealtime;
    Time::SetTimeScale(c.timeScale);
    timer->StartTimer();
    // Stops one frame short, so the next two checks pin the firing to an exact frame. The 20
    // frames after that show it does not repeat.
    Run(c.framesBeforeFiring - 1, 0.1f);
    EXPECT_EQ(fired, 0);
    Run(1, 0.1f);
    EXPECT_EQ(fired, 1);
    Run(20, 0.1f);
    EXPECT_EQ(fired, 1);
}

// At half speed each frame adds 0.05 s of game time, so 0.5 s takes 10 frames; real time ignores
// the scale and needs 5 even at scale 0.
INSTANTIATE_TEST_SUITE_P(Clocks, TimerHelperWaitTest,
                         ::testing::Values(WaitCase{"GameTime", false, 1, 5}, WaitCase{"GameTimeAtHalfSpeed", false, 0.5f, 10},
                                           WaitCase{"RealTimeWhilePaused", true, 0, 5}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(TimerHelperTest, AGameTimeTimerWaitsWhileTheGameIsPaused) {
    timer->duration = 0.2f;
    timer->StartTimer();
    Time::SetTimeScale(0);
    Run(10, 0.1f);
    EXPECT_EQ(fired, 0);
    Time::SetTimeScale(1);
    // The full 0.2 s is still left after the pause, so two frames are needed.
    Run(2, 0.1f);
    EXPECT_EQ(fired, 1);
}

TEST_F(TimerHelperTest, TheDurationIsReadWhenTheTimerStarts) {
    timer->duration = 0.2f;
    timer->StartTimer();
    // Too late to matter: with 5 s the timer could not fire within the two frames below.
    timer->duration = 5;
    Run(2, 0.1f);
    EXPECT_EQ(fired, 1);
}

TEST_F(TimerHelperTest, StartingTwiceThenCancellingStopsOnlyTheNewestTimer) {
    timer->duration = 0.3f;
    timer->StartTimer();
    Run(1, 0.1f);
    timer->StartTimer();
    // Cancels the second timer only. The first, started a frame earlier, still fires at 0.3 s, so
    // the count is 1 and not 0 or 2.
    timer->CancelTimer();
    Run(10, 0.1f);
    EXPECT_EQ(fired, 1);
}

TEST_F(TimerHelperTest, CancelWithNoTimerStartedDoesNothing) {
    // Must also leave the component usable, which the normal start below confirms.
    timer->CancelTimer();
    timer->duration = 0.1f;
    timer->StartTimer();
    Run(2, 0.1f);
    EXPECT_EQ(fired, 1);
}

TEST_F(TimerHelperTest, ACancelledTimerNeverFires) {
    timer->duration = 0.2f;
    timer->StartTimer();
    Run(1, 0.1f);
    timer->CancelTimer();
    Run(10, 0.1f);
    EXPECT_EQ(fired, 0);
}

TEST_F(TimerHelperTest, DestroyingTheComponentCancelsItsTimer) {
    int firedAfterDestroy = 0;
    GameObject* other = engine.activeScene().CreateGameObject("other");
    auto* second = other->AddComponent<TimerHelper>();
    second->callback.AddListener([&] { ++firedAfterDestroy; });
    second->duration = 0.2f;
    second->StartTimer();
    // Removes the component but not its object, so the object staying in the scene must not keep
    // the timer going.
    Destroy(second);
    Run(10, 0.1f);
    EXPECT_EQ(firedAfterDestroy, 0);
}
