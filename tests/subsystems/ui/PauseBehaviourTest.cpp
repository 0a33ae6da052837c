// Pausing stops game time (waits, tweens, physics) and resuming always restores a time scale of 1.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/time/Time.h"
#include "engine/tween/Tween.h"
#include "subsystems/ui/PauseBehaviour.h"

using namespace engine;

namespace {

// Pausing is checked through its effects: a delayed call and a tween are started, the game is
// ticked for a number of 1/60 s frames, and the clock, the tween's value and the time scale are
// read before and after SetPauseState. The engine is declared before the pause component because
// the component's initializer uses it.
class PauseBehaviourTest : public ::testing::Test {
protected:
    void Seconds(float s) {
        for (int i = 0; i < static_cast<int>(s * 60 + 0.5f); ++i) engine.Tick(1 / 60.0f);
    }
    Engine engine;
    PauseBehaviour* pause = engine.activeScene().CreateGameObject("pause")->AddComponent<PauseBehaviour>();
};

}  // namespace

TEST_F(PauseBehaviourTest, PausingStopsGameTimeTimersAndTweensUntilResumed) {
    bool timerFired = false;
    float value = 0;
    pause->Invoke("probe", 0.5f, [&] { timerFired = true; });
    Tween::Float(&value, 1.0f, 1.0f).SetEase(Ease::Linear);
    Seconds(0.25f);
    pause->SetPauseState(true);
    EXPECT_EQ(Time::timeScale(), 0.0f);
    const float pausedAt = Time::time();
    const float pausedValue = value;
    // Together with the 0.25 s already run, these two seconds would pass both the 0.5 s call and
    // the end of the 1 s tween if time were still moving.
    Seconds(2);
    EXPECT_EQ(Time::time(), pausedAt);
    EXPECT_EQ(value, pausedValue);
    EXPECT_FALSE(timerFired);
    pause->SetPauseState(false);
    // Game time now totals 0.75 s, past the delayed call's 0.5 s.
    Seconds(0.5f);
    EXPECT_TRUE(timerFired);
    EXPECT_GT(value, pausedValue);
}

// The earlier scale is not remembered: 0.5 becomes 1 even without a pause before it, and 2 comes
// back from a pause as 1.
TEST_F(PauseBehaviourTest, ResumingSetsTheTimeScaleToOneWhateverItWasBefore) {
    Time::SetTimeScale(0.5f);
    pause->SetPauseState(false);
    EXPECT_EQ(Time::timeScale(), 1.0f);
    Time::SetTimeScale(2.0f);
    pause->SetPauseState(true);
    pause->SetPauseState(false);
    EXPECT_EQ(Time::timeScale(), 1.0f);
}
