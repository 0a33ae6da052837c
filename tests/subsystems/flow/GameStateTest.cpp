// The game-state hub and the delayed end panels.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/RoutineRunner.h"
#include "engine/core/Scene.h"
#include "engine/log/LogCapture.h"
#include "engine/time/Time.h"
#include "subsystems/flow/BaseGameManager.h"
#include "subsystems/flow/EndPanelBehaviour.h"

using namespace engine;
using Korvane::VoidChannel;
using Korvane::Managers::EndPanelBehaviour;

namespace {

// Runs the delayed end panels and the game-state hub against a real engine, counting what their
// channels raise. The fixture gives one panel a 2 second win delay and a 1 second lose delay,
// hooks a counter to both channels and moves time on by ticking at 60 frames a second. The hub
// test needs no ticks: its calls raise their channels at once, and listeners write down the order.
struct Counter {
    int count = 0;
    void Attach(VoidChannel& channel) {
        channel.AddListener([this] { ++count; });
    }
};

class EndPanelTest : public ::testing::Test {
protected:
    void SetUp() override {
        panel = engine.activeScene().CreateGameObject("panels")->AddComponent<EndPanelBehaviour>();
        panel->delayToShowWinPanel = Korvane::FloatValueRef(2.0f);
        panel->delayToShowLosePanel = Korvane::FloatValueRef(1.0f);
        panel->OnActivateWinScreen = &win;
        panel->OnActivateLoseScreen = &lose;
        wins.Attach(win);
        losses.Attach(lose);
    }
    void Seconds(float s) {
        // Adding 0.5 rounds to the nearest tick, so 1.9 s gives 114 ticks even if the float
        // product falls just under 114.
        for (int i = 0; i < static_cast<int>(s * 60.0f + 0.5f); ++i) engine.Tick(1.0f / 60.0f);
    }
    Engine engine;
    VoidChannel win, lose;
    Counter wins, losses;
    EndPanelBehaviour* panel = nullptr;
};

}  // namespace

TEST_F(EndPanelTest, TheWinPanelShowsOnceAfterItsDelayAndHoldsWhilePaused) {
    panel->ShowWinPanel();
    Seconds(1.9f);
    EXPECT_EQ(wins.count, 0);
    // A time scale of 0 freezes the wait at 1.9 s through 300 ticks. After the scale returns to 1,
    // another 0.2 s brings it to 2.1 s, past the delay.
    Time::SetTimeScale(0);
    Seconds(5);
    EXPECT_EQ(wins.count, 0);
    Time::SetTimeScale(1);
    Seconds(0.2f);
    EXPECT_EQ(wins.count, 1);
    Seconds(3);
    EXPECT_EQ(wins.count, 1);
}

// The waits overlap without replacing one another: lose calls at 0 and 0.5 s come due at 1.0 and
// 1.5 s, and the win call at 0.5 s comes due at 2.5 s. The checks fall at 1.1, 1.6 and 2.6 s.
TEST_F(EndPanelTest, EachCallWaitsOnItsOwn) {
    panel->ShowLosePanel();
    Seconds(0.5f);
    panel->ShowLosePanel();
    panel->ShowWinPanel();
    Seconds(0.6f);
    EXPECT_EQ(losses.count, 1);
    Seconds(0.5f);
    EXPECT_EQ(losses.count, 2);
    EXPECT_EQ(wins.count, 0);
    Seconds(1.0f);
    EXPECT_EQ(wins.count, 1);
}

TEST_F(EndPanelTest, AMissingChannelOrDelayIsReportedAndShowsNothing) {
    // The lose side lacks its channel and the win side its delay, so either gap alone must stop a
    // call before it starts a routine.
    panel->OnActivateLoseScreen = nullptr;
    panel->delayToShowWinPanel.reset();
    LogCapture log;
    panel->ShowLosePanel();
    panel->ShowWinPanel();
    EXPECT_EQ(log.Count(LogLevel::Error), 2);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Missing references: EndPanelBehaviour"));
    EXPECT_EQ(engine.routines().size(), 0u);
}

TEST_F(EndPanelTest, ADeactivatedPanelDropsItsWaitingScreen) {
    panel->ShowWinPanel();
    panel->gameObject()->SetActive(false);
    Seconds(3);
    EXPECT_EQ(wins.count, 0);
}

TEST(GameManagerTest, ChannelsAreRaisedWhenSetAndRetryClearsTheFlagFirst) {
    Engine engine;
    auto* manager = engine.activeScene().CreateGameObject("game")->AddComponent<GameManager>();
    Korvane::BoolVariable started(true);
    manager->onGamePlayStarted = &started;
    LogCapture log;
    manager->OnLevelLoaded();  // no channel set: nothing happens, nothing is logged
    manager->LevelRetry();
    EXPECT_FALSE(started.Value());
    EXPECT_TRUE(log.lines().empty());

    VoidChannel gameplayStart, levelWin, levelFail, levelRetry;
    manager->OnGameplayStart = &gameplayStart;
    manager->OnLevelWin = &levelWin;
    manager->OnLevelFail = &levelFail;
    manager->OnLevelRetry = &levelRetry;
    std::vector<std::string> order;
    gameplayStart.AddListener([&] { order.push_back("start"); });
    levelWin.AddListener([&] { order.push_back("win"); });
    levelFail.AddListener([&] { order.push_back("fail"); });
    // The listener reads the flag during the raise, which is what proves it was cleared before the
    // channel fired.
    levelRetry.AddListener([&] { order.push_back(started.Value() ? "retry:started" : "retry:cleared"); });
    // The earlier retry left the flag false, so it has to be set again for the order check to mean
    // anything.
    started.SetValue(true);
    manager->OnLevelLoaded();
    manager->LevelWin();
    manager->LevelFail();
    manager->LevelRetry();
    EXPECT_EQ(order, (std::vector<std::string>{"start", "win", "fail", "retry:cleared"}));
}
