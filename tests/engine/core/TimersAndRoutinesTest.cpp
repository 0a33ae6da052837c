// Timers and routines in game time and real time, and their lifetime with the host.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Routine.h"
#include "engine/core/RoutineRunner.h"
#include "engine/core/Scene.h"
#include "engine/time/Time.h"

using namespace engine;

namespace {

// Drives an engine tick by tick with invented frame times and checks which timers, routines and
// fixed steps ran. Host owns the timers and routines under test, and its log records what ran and
// in which order. The fixture gives each test a fresh engine and host, and Frames moves them on
// without sleeping.
class Host : public Component {
public:
    std::vector<std::string> log;
    void Mark(std::string what) { log.push_back(std::move(what)); }
    void Ping() { Mark("ping"); }
};

class TimeTest : public ::testing::Test {
protected:
    Engine engine;
    // Must stay declared after engine: members are initialised in declaration order and this one
    // uses the engine.
    Host* host = engine.activeScene().CreateGameObject("host")->AddComponent<Host>();
    void Frames(int n, float dt = 1.0f / 60.0f) {
        for (int i = 0; i < n; ++i) engine.Tick(dt);
    }
};

// Marks before it waits, so with n = 2 it logs frame0 at the start, frame1 on the first resume and
// done on the second. The host is held by reference and must outlive the routine.
Routine CountFrames(Host& host, int n) {
    for (int i = 0; i < n; ++i) {
        host.Mark("frame" + std::to_string(i));
        co_await WaitForNextFrame{};
    }
    host.Mark("done");
}

// Waits on game time alone; WaitReal is its counterpart on unscaled time.
Routine WaitBoth(Host& host) {
    co_await WaitForSeconds{0.5f};
    host.Mark("game");
}

Routine WaitReal(Host& host) {
    co_await WaitForSecondsRealtime{0.5f};
    host.Mark("real");
}

}  // namespace

TEST_F(TimeTest, DeltaTimeIsScaledAndCapped) {
    Time::SetTimeScale(0.5f);
    engine.Tick(0.1f);
    EXPECT_FLOAT_EQ(Time::deltaTime(), 0.05f);
    EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 0.1f);
    // Far above the cap, and compared with the constant, so the cap can be tuned as long as it
    // stays between 0.1 and 2.
    engine.Tick(2.0f);
    EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), Time::kMaximumDeltaTime);
}

TEST_F(TimeTest, ANonFiniteFrameTimeOrTimeScaleCountsAsNoTimeAndLeavesTheClockUsable) {
    const float bad[] = {std::nanf(""), std::numeric_limits<float>::infinity(),
                         -std::numeric_limits<float>::infinity()};
    for (const float value : bad) {
        engine.Tick(value);
        EXPECT_EQ(Time::unscaledDeltaTime(), 0.0f) << value;
        // The next frame time is a good one, so a zero delta can only come from the bad scale.
        Time::SetTimeScale(value);
        engine.Tick(0.1f);
        EXPECT_EQ(Time::deltaTime(), 0.0f) << value;
        Time::SetTimeScale(1);
        // Had a NaN or infinity reached the running total, this difference would not be finite and
        // the check would fail.
        const double before = Time::timeAsDouble();
        engine.Tick(0.1f);
        EXPECT_NEAR(Time::timeAsDouble() - before, 0.1, 1e-6) << value;
    }
}

TEST_F(TimeTest, FixedStepsFollowGameTimeInWholeSteps) {
    struct Stepper : Component {
        int steps = 0;
        float seenDelta = 0;
        void FixedUpdate() override {
            ++steps;
            // Inside a fixed step deltaTime reads as the step's 0.02 s, not the frame's 1/60 s.
            seenDelta = Time::deltaTime();
        }
    };
    auto* stepper = host->gameObject()->AddComponent<Stepper>();
    Frames(60);  // one second of 1/60 s frames
    EXPECT_EQ(stepper->steps, 50);
    EXPECT_FLOAT_EQ(stepper->seenDelta, 0.02f);
    // The steps are fed by scaled time, so 30 more frames add none to the 50 (1 s / 0.02 s).
    Time::SetTimeScale(0);
    Frames(30);
    EXPECT_EQ(stepper->steps, 50);
}

TEST_F(TimeTest, InvokeCallsByNameAfterGameSecondsAndCanBeCancelled) {
    host->Invoke("Ping", 0.1f, &Host::Ping);
    host->Invoke("Other", 0.1f, [&] { host->Mark("other"); });
    EXPECT_TRUE(host->IsInvoking("Ping"));
    Frames(5);  // 0.083 s
    EXPECT_TRUE(host->log.empty());
    host->CancelInvoke("Other");
    // Seven frames make 0.117 s; six would land right on the 0.1 s delay, where rounding decides.
    Frames(2);
    EXPECT_EQ(host->log, (std::vector<std::string>{"ping"}));
    EXPECT_FALSE(host->IsInvoking("Ping"));
}

TEST_F(TimeTest, TimersAndGameWaitsHoldAtTimeScaleZeroButRealWaitsDoNot) {
    host->Invoke("Ping", 0.2f, &Host::Ping);
    host->StartCoroutine(WaitBoth(*host));
    host->StartCoroutine(WaitReal(*host));
    Time::SetTimeScale(0);
    Frames(60);
    EXPECT_EQ(host->log, (std::vector<std::string>{"real"}));
    Time::SetTimeScale(1);
    // 31 frames make 0.517 s, passing ping's 0.2 s before the routine's 0.5 s, hence the order.
    Frames(31);
    EXPECT_EQ(host->log, (std::vector<std::string>{"real", "ping", "game"}));
}

TEST_F(TimeTest, ARoutineRunsItsFirstStepAtOnceThenOnePerFrame) {
    host->StartCoroutine(CountFrames(*host, 2));
    EXPECT_EQ(host->log, (std::vector<std::string>{"frame0"}));
    Frames(1);
    EXPECT_EQ(host->log, (std::vector<std::string>{"frame0", "frame1"}));
    Frames(1);
    EXPECT_EQ(host->log.back(), "done");
    EXPECT_EQ(engine.routines().size(), 0u);
}

TEST_F(TimeTest, RoutinesStopWhenTheHostIsDeactivatedOrDestroyedButNotWhenDisabled) {
    // 100 steps are more than the test runs, so the routine cannot end by itself.
    host->StartCoroutine(CountFrames(*host, 100));
    host->SetEnabled(false);
    Frames(1);
    EXPECT_EQ(host->log.size(), 2u);  // a disabled component's routine goes on
    host->SetEnabled(true);
    host->gameObject()->SetActive(false);
    Frames(3);
    EXPECT_EQ(host->log.size(), 2u);
    EXPECT_EQ(engine.routines().size(), 0u);

    // Reactivating does not bring the old routine back, so a new one is started for the destroy
    // case.
    host->gameObject()->SetActive(true);
    host->StartCoroutine(CountFrames(*host, 100));
    Destroy(host->gameObject());
    Frames(2);
    EXPECT_EQ(engine.routines().size(), 0u);
}

TEST_F(TimeTest, TimersDieWithTheirHost) {
    // A local flag, because the host and its log are gone when the result is read.
    bool called = false;
    host->Invoke("Late", 0.05f, [&] { called = true; });
    DestroyImmediate(host->gameObject());
    Frames(10);
    EXPECT_FALSE(called);
}

TEST_F(TimeTest, StopCoroutineById) {
    const uint64_t id = host->StartCoroutine(CountFrames(*host, 100));
    Frames(2);
    host->StopCoroutine(id);
    Frames(2);
    // frame0 at the start and one mark for each of the two frames before the stop.
    EXPECT_EQ(host->log.size(), 3u);
}

TEST_F(TimeTest, TimersKeepTheirNamesWhenMoreNamesThanTheQueuesRoomAreUsed) {
    // 400 distinct long names need more room than the queue keeps for names: the later ones live elsewhere, and
    // every name still finds, cancels and reports its own timers.
    std::vector<std::string> names;
    for (int i = 0; i < 400; ++i) names.push_back("a timer name long enough to fill the room " + std::to_string(i));
    std::vector<int> fired;
    for (int i = 0; i < 400; ++i) host->Invoke(names[static_cast<size_t>(i)], 0.1f, [&fired, i] { fired.push_back(i); });
    for (int i = 0; i < 400; i += 2) host->CancelInvoke(names[static_cast<size_t>(i)]);
    EXPECT_TRUE(host->IsInvoking(names[399]));
    EXPECT_FALSE(host->IsInvoking(names[398]));
    Frames(10);
    ASSERT_EQ(fired.size(), 200u);
    // Timers due together fire in the order they were set: the odd ones remain, from 1 up to 399.
    for (size_t k = 0; k < fired.size(); ++k) EXPECT_EQ(fired[k], static_cast<int>(2 * k + 1));
}
