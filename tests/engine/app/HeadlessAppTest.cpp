/*
 * Drives HeadlessApp without a window and checks what a run leaves behind: the number of frames
 * RunFrames returns, the frame count and clock in Time, and the backend in Input. Time and Input
 * are read as process-wide state, so the expectations that count from zero rest on a new app
 * starting that state afresh. Quit requests come from the callback, from a component and from
 * before the run, and each takes effect at a frame boundary.
 */
#include "engine/app/HeadlessApp.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/log/LogCapture.h"
#include "engine/time/Time.h"

namespace engine {
namespace {

TEST(HeadlessApp, RunningNFramesAdvancesTheFrameCountAndTheClockByNTimesTheFrameTime) {
    struct Case {
        int frames;
        float frameSeconds;
    };
    // With a frame time of 0 the frames still count while the clock stays at 0; {50, 0.02f} should
    // bring it to about 1 second.
    const std::vector<Case> cases = {{1, 1.0f / 60.0f}, {120, 1.0f / 60.0f}, {50, 0.02f}, {10, 0.1f}, {7, 0.0f}};
    for (const Case& c : cases) {
        // A new app per case: Time::frameCount() is compared with this case's frames alone, so it
        // must not carry over from the case before.
        HeadlessApp app;
        EXPECT_EQ(app.RunFrames(c.frames, c.frameSeconds), c.frames);
        EXPECT_EQ(app.framesRun(), c.frames);
        EXPECT_EQ(Time::frameCount(), c.frames) << c.frames << " x " << c.frameSeconds;
        EXPECT_NEAR(Time::timeAsDouble(), c.frames * static_cast<double>(c.frameSeconds), 1e-4)
            << c.frames << " x " << c.frameSeconds;
        EXPECT_NEAR(Time::unscaledTimeAsDouble(), c.frames * static_cast<double>(c.frameSeconds), 1e-4);
    }
}

TEST(HeadlessApp, TheCallbackSeesEveryFrameAfterItRanAndCanStopTheRun) {
    HeadlessApp app;
    std::vector<int> seen;
    std::vector<long> frameCounts;
    app.onFrame = [&](int frame) {
        seen.push_back(frame);
        frameCounts.push_back(Time::frameCount());
        if (frame == 3) app.RequestQuit();
    };
    // Frames are numbered from 0, so the request made at index 3 comes when four frames have run.
    EXPECT_EQ(app.RunFrames(100), 4);
    EXPECT_EQ(seen, (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(frameCounts, (std::vector<long>{1, 2, 3, 4}));

    // The request was used up: the next run goes on until its own end or request.
    app.onFrame = nullptr;
    EXPECT_FALSE(app.quitRequested());
    EXPECT_EQ(app.RunFrames(5), 5);
    // framesRun() adds up over runs, 4 + 5, while RunFrames returns only its own share.
    EXPECT_EQ(app.framesRun(), 9);
}

// A component that asks the app to quit from inside its frame update.
class QuitAfter : public Component {
public:
    HeadlessApp* app = nullptr;
    int framesLeft = 0;
    void Update() override {
        // Counts down before comparing: a start of 6 reaches 0 in the sixth Update.
        if (--framesLeft == 0) app->RequestQuit();
    }
};

TEST(HeadlessApp, AQuitRequestedFromInsideAFrameStopsBeforeTheNextOne) {
    HeadlessApp app;
    GameObject* object = app.engine().activeScene().CreateGameObject("quitter");
    auto* quitter = object->AddComponent<QuitAfter>();
    quitter->app = &app;
    quitter->framesLeft = 6;
    // The sixth frame is finished and counted although the request came in the middle of it.
    EXPECT_EQ(app.RunFrames(1000), 6);
}

TEST(HeadlessApp, AQuitRequestedBeforeARunLetsNoFrameRun) {
    HeadlessApp app;
    app.RequestQuit();
    EXPECT_EQ(app.RunFrames(10), 0);
    EXPECT_EQ(Time::frameCount(), 0);
    EXPECT_EQ(app.RunFrames(10), 10);
}

TEST(HeadlessApp, ABadFrameTimeIsRefusedWithAnErrorAndRunsNothing) {
    const std::vector<float> bad = {-0.1f, std::numeric_limits<float>::quiet_NaN(),
                                    std::numeric_limits<float>::infinity()};
    HeadlessApp app;
    for (float frameSeconds : bad) {
        // A fresh capture per value, so the count of 1 belongs to this call alone.
        LogCapture capture;
        EXPECT_EQ(app.RunFrames(10, frameSeconds), 0) << frameSeconds;
        EXPECT_EQ(capture.Count(LogLevel::Error), 1) << frameSeconds;
        EXPECT_TRUE(capture.Contains("frame time")) << frameSeconds;
    }
    // The app is shared by all the bad values, so a count of 0 shows that none of them ran a
    // frame.
    EXPECT_EQ(Time::frameCount(), 0);
    EXPECT_EQ(app.RunFrames(0), 0);
    EXPECT_EQ(app.RunFrames(-3), 0);
}

TEST(HeadlessApp, ItsScriptedInputDrivesTheFramesAndIsDetachedAfterwards) {
    {
        HeadlessApp app;
        EXPECT_EQ(Input::backend(), &app.input());
        app.input().QueueTap({20, 30});
        std::vector<bool> down;
        app.onFrame = [&](int) { down.push_back(Input::GetMouseButtonDown()); };
        app.RunFrames(3);
        // The button counts as going down only in the frame where the tap begins.
        EXPECT_EQ(down, (std::vector<bool>{true, false, false}));
    }
    EXPECT_EQ(Input::backend(), nullptr);
}

TEST(HeadlessApp, ItCanDriveAnEngineThatTheCallerOwns) {
    Engine engine;
    {
        HeadlessApp app(engine);
        EXPECT_EQ(&app.engine(), &engine);
        app.RunFrames(3, 0.25f);
    }
    EXPECT_EQ(Time::frameCount(), 3);
    engine.Tick(0.25f);  // the engine lives on after the app
    // Three frames of 0.25 from the app and one from the direct tick make 1.0: the clock goes on
    // from where the app left it.
    EXPECT_NEAR(Time::timeAsDouble(), 1.0, 1e-5);
    EXPECT_EQ(Time::frameCount(), 4);
}

}  // namespace
}  // namespace engine
