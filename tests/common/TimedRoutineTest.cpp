// Timed routines: the order and values of the start, action and end callbacks, stepped and per-frame modes, stops,
// retiming and restarting.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/TimedRoutine.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/log/LogCapture.h"
#include "engine/time/Time.h"

using namespace engine;
using Korvane::Utility::TimedRoutine;

namespace {

// Runs timed routines on a bare host component and compares the recorded callbacks with the
// expected order and values. Create starts a routine whose callbacks write to rec, and engine
// ticks move it forward. A run ends on the first due step whose elapsed time is greater than the
// delay, with one last action call that receives the delay itself, then the end callback. The host
// must be active for a run to begin, and must stay alive and active for it to finish.
class Host : public Component {};

// One entry per callback: "start", "end", or the value the action callback received.
struct Recorder {
    std::vector<std::string> events;
    void Start() { events.push_back("start"); }
    // Keeps four characters of the six-decimal text, which cuts and does not round: 0.125 becomes
    // "0.12" and -1 becomes "-1.0".
    void Action(float t) { events.push_back(std::to_string(t).substr(0, 4)); }
    void End() { events.push_back("end"); }
};

class TimedRoutineTest : public ::testing::Test {
protected:
    Engine engine;
    Host* host = engine.activeScene().CreateGameObject("host")->AddComponent<Host>();
    Recorder rec;

    // The run has already begun when this returns, so rec may hold events before any tick. The
    // callbacks capture the fixture, which outlives the engine's last tick in each test.
    TimedRoutine Create(float delay, float step) {
        return TimedRoutine::CreateRoutine(
            host, delay, step, [this] { rec.Start(); }, [this](float t) { rec.Action(t); }, [this] { rec.End(); });
    }
    // Runs frames and returns what each frame recorded (frame 0 is the call that began the routine).
    std::vector<std::vector<std::string>> Frames(int count, float frameTime) {
        // Seeded with what Create recorded; clearing before each tick then keeps every later entry
        // to its own frame.
        std::vector<std::vector<std::string>> frames{rec.events};
        for (int i = 0; i < count; ++i) {
            rec.events.clear();
            engine.Tick(frameTime);
            frames.push_back(rec.events);
        }
        return frames;
    }
};

using Frames = std::vector<std::vector<std::string>>;

// One timing mode with its events per frame. The length of expected also sets how many frames are
// run, so a trailing empty entry checks that nothing follows the end.
struct RunCase {
    const char* name;
    float delay;
    float step;
    Frames expected;
};

class TimedRoutineRunTest : public TimedRoutineTest, public ::testing::WithParamInterface<RunCase> {};

}  // namespace

TEST_P(TimedRoutineRunTest, CallbacksFollowTheElapsedTimeFrameByFrame) {
    const RunCase& c = GetParam();
    Create(c.delay, c.step);
    // Frame 0 needs no tick, hence the minus one: seven expected entries mean six ticks. In a test
    // body Frames is the fixture's method, which hides the alias of that name.
    EXPECT_EQ(Frames(static_cast<int>(c.expected.size()) - 1, 0.25f), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Modes, TimedRoutineRunTest,
    ::testing::Values(
        // Per frame: the overshooting time, then exactly the delay, then the end, all in the fifth frame.
        RunCase{"PerFrame", 1.0f, 0,
                {{"start"}, {"0.25"}, {"0.50"}, {"0.75"}, {"1.00"}, {"1.25", "1.00", "end"}, {}}},
        // Stepped: every second frame; 1.0 is not past the delay; the fifth frame has no step due.
        RunCase{"Stepped", 1.0f, 0.5f, {{"start"}, {}, {"0.50"}, {}, {"1.00"}, {"1.00", "end"}, {}}},
        RunCase{"ZeroDelay", 0, 0, {{"start"}, {"0.25", "0.00", "end"}, {}}},
        // Past the delay before the first frame: everything runs inside the call that begins it.
        RunCase{"NegativeDelay", -1.0f, 0, {{"start", "-1.0", "end"}, {}}},
        RunCase{"NegativeStepMeansPerFrame", 0.4f, -1.0f, {{"start"}, {"0.25"}, {"0.50", "0.40", "end"}}}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(TimedRoutineTest, IsRunningFromBeginUntilAfterTheEndCallback) {
    bool runningDuringEnd = false;
    // The constructor only stores its arguments, and null callbacks are allowed; nothing runs
    // until Begin.
    TimedRoutine routine(host, 0.3f, 0, nullptr, nullptr, nullptr);
    routine.SetEndCallback([&] { runningDuringEnd = routine.IsRunning(); });
    EXPECT_FALSE(routine.IsRunning());
    routine.Begin();
    EXPECT_TRUE(routine.IsRunning());
    engine.Tick(0.25f);
    EXPECT_TRUE(routine.IsRunning());
    // Elapsed time is now 0.5, past 0.3, so the end callback runs in this tick. The flag must
    // still be set during that callback and cleared after it.
    engine.Tick(0.25f);
    EXPECT_TRUE(runningDuringEnd);
    EXPECT_FALSE(routine.IsRunning());
    EXPECT_FLOAT_EQ(routine.Duration(), 0.3f);
}

TEST_F(TimedRoutineTest, ANegativeDelayFinishesInsideCreateRoutine) {
    TimedRoutine routine = Create(-0.5f, 0);
    EXPECT_FALSE(routine.IsRunning());
    EXPECT_EQ(rec.events, (std::vector<std::string>{"start", "-0.5", "end"}));
}

TEST_F(TimedRoutineTest, TheShortFormCallsOnlyItsCallbackAtTheEnd) {
    int calls = 0;
    TimedRoutine routine = TimedRoutine::CreateRoutine(host, 0.5f, [&] { ++calls; });
    engine.Tick(0.25f);
    // Elapsed time equals the delay here, which is not yet past it; the callback has to wait for
    // the third tick, at 0.75.
    engine.Tick(0.25f);
    EXPECT_EQ(calls, 0);
    engine.Tick(0.25f);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(routine.IsRunning());
}

TEST_F(TimedRoutineTest, TheActionCallbackReadsScaledGameTime) {
    Time::SetTimeScale(0.5f);
    Create(10, 0);
    engine.Tick(0.25f);
    // A 0.25 s frame at half speed adds 0.125 s, which the recorder cuts to "0.12".
    EXPECT_EQ(rec.events.back(), "0.12");
}

// A way to break off a run from outside. The function pointer takes both the routine and its host,
// and each case uses the one it needs.
struct InterruptCase {
    const char* name;
    void (*interrupt)(TimedRoutine&, Host*);
};

class TimedRoutineInterruptTest : public TimedRoutineTest, public ::testing::WithParamInterface<InterruptCase> {};

TEST_P(TimedRoutineInterruptTest, AnInterruptedRunNeverEndsAndStillReadsAsRunning) {
    TimedRoutine routine = Create(1.0f, 0);
    engine.Tick(0.25f);
    GetParam().interrupt(routine, host);
    // Two more seconds, well past the 1 s delay, so a run that was still alive would have recorded
    // its end.
    for (int i = 0; i < 8; ++i) engine.Tick(0.25f);
    EXPECT_EQ(rec.events, (std::vector<std::string>{"start", "0.25"}));
    // Only a finished run clears the flag, so IsRunning cannot tell a live run from an interrupted
    // one.
    EXPECT_TRUE(routine.IsRunning());
}

INSTANTIATE_TEST_SUITE_P(
    Ways, TimedRoutineInterruptTest,
    ::testing::Values(InterruptCase{"Stop", [](TimedRoutine& r, Host*) { r.Stop(); }},
                      InterruptCase{"HostDestroyed", [](TimedRoutine&, Host* h) { DestroyImmediate(h); }},
                      InterruptCase{"HostDeactivated", [](TimedRoutine&, Host* h) { h->gameObject()->SetActive(false); }}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(TimedRoutineTest, StopAfterTheHostIsGoneDoesNothing) {
    TimedRoutine routine = Create(1.0f, 0);
    // Destroys the whole object, so the routine's host is gone by the time Stop is called.
    DestroyImmediate(host->gameObject());
    routine.Stop();
    engine.Tick(0.25f);
    EXPECT_EQ(rec.events, (std::vector<std::string>{"start"}));
}

TEST_F(TimedRoutineTest, AStepOfZeroTurnsASteppedRunIntoEveryFrame) {
    TimedRoutine routine = Create(10, 0.5f);
    engine.Tick(0.25f);
    // The step already being waited for comes due at 0.50 either way. The 0.75 entry shows the
    // change, since the old step would have waited until 1.00.
    routine.UpdateTiming(10, 0);
    engine.Tick(0.25f);
    engine.Tick(0.25f);
    EXPECT_EQ(rec.events, (std::vector<std::string>{"start", "0.50", "0.75"}));
}

TEST_F(TimedRoutineTest, ANewStepDoesNotSlowAPerFrameRun) {
    TimedRoutine routine = Create(10, 0);
    // A run that began per frame does not take up the 5 s step; a new step matters only to a run
    // that began stepped.
    routine.UpdateTiming(10, 5);
    engine.Tick(0.25f);
    engine.Tick(0.25f);
    EXPECT_EQ(rec.events, (std::vector<std::string>{"start", "0.25", "0.50"}));
}

TEST_F(TimedRoutineTest, ANewDelayIsReadAtTheNextStep) {
    TimedRoutine routine = Create(10, 0);
    engine.Tick(0.25f);
    // At 0.50 the run is past the new delay, so that frame reports 0.50, then 0.40, then the end.
    routine.UpdateTiming(0.4f, 0);
    engine.Tick(0.25f);
    EXPECT_EQ(rec.events, (std::vector<std::string>{"start", "0.25", "0.50", "0.40", "end"}));
    EXPECT_FLOAT_EQ(routine.Duration(), 0.4f);
}

TEST_F(TimedRoutineTest, ReplacedCallbacksAreUsedFromTheNextStep) {
    TimedRoutine routine = Create(0.6f, 0);
    std::vector<std::string> replaced;
    engine.Tick(0.25f);
    routine.SetActionCallback([&](float) { replaced.push_back("action"); });
    routine.SetEndCallback([&] { replaced.push_back("end"); });
    engine.Tick(0.25f);
    // Reaches 0.75, past 0.6, so the action runs twice in this frame: once for the elapsed time
    // and once for the delay. With the call at 0.50 that makes three.
    engine.Tick(0.25f);
    EXPECT_EQ(rec.events, (std::vector<std::string>{"start", "0.25"}));
    EXPECT_EQ(replaced, (std::vector<std::string>{"action", "action", "action", "end"}));
}

TEST_F(TimedRoutineTest, ACallbackMayReplaceItselfWhileItRuns) {
    TimedRoutine routine(host, 1.0f, 0, nullptr, nullptr, nullptr);
    int first = 0;
    int second = 0;
    routine.SetActionCallback([&](float) {
        ++first;
        // Assigns over the callback that is being executed, so the routine must keep the running
        // one valid until it returns. The replacement is first called in the next frame.
        routine.SetActionCallback([&](float) { ++second; });
    });
    routine.Begin();
    engine.Tick(0.25f);
    engine.Tick(0.25f);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);
}

TEST_F(TimedRoutineTest, BeginAgainAfterTheEndStartsFromZeroWithTheSameCallbacks) {
    TimedRoutine routine = Create(0.2f, 0);
    engine.Tick(0.25f);
    rec.events.clear();
    routine.Begin();
    EXPECT_TRUE(routine.IsRunning());
    engine.Tick(0.25f);
    // 0.25 and not 0.50: Begin resets the elapsed time but keeps the callbacks and the delay.
    EXPECT_EQ(rec.events, (std::vector<std::string>{"start", "0.25", "0.20", "end"}));
}

TEST_F(TimedRoutineTest, DroppingTheHandleLeavesTheRunGoing) {
    // The returned handle is destroyed at once, so the run cannot depend on the handle object
    // staying alive.
    Create(0.3f, 0);
    engine.Tick(0.25f);
    engine.Tick(0.25f);
    EXPECT_EQ(rec.events.back(), "end");
}

TEST_F(TimedRoutineTest, BeginOnAnInactiveHostWarnsAndStartsNothing) {
    LogCapture capture;
    host->gameObject()->SetActive(false);
    TimedRoutine routine = Create(1.0f, 0);
    // Not even the start callback runs when the host is refused.
    EXPECT_TRUE(rec.events.empty());
    EXPECT_FALSE(routine.IsRunning());
    EXPECT_TRUE(capture.Contains(LogLevel::Warning, "host 'host' is inactive"));
}
