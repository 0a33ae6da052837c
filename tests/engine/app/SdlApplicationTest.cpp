// The SDL window: what happens without a display, and how events reach listeners and hooks.
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/app/SdlApplication.h"
#include "engine/core/Engine.h"
#include "support/SdlEvents.h"

namespace engine {
namespace {

// Sets the video driver for one test and puts the old value back.
class VideoDriver {
public:
    // The old value is copied into a string before setenv runs, because the pointer from getenv
    // may not stay valid once the variable changes.
    explicit VideoDriver(const char* driver) {
        if (const char* old = std::getenv("SDL_VIDEODRIVER")) old_ = old;
        setenv("SDL_VIDEODRIVER", driver, 1);
    }
    ~VideoDriver() {
        // An empty old_ means there is no value to put back, so the variable is removed.
        if (old_.empty())
            unsetenv("SDL_VIDEODRIVER");
        else
            setenv("SDL_VIDEODRIVER", old_.c_str(), 1);
    }

private:
    std::string old_;
};

TEST(SdlApplication, WithoutADisplayOpenSaysSoInOneLineAndReturnsItsCode) {
    // Declared before the app, so the driver is set when Open starts SDL and is put back only
    // after the app has been destroyed.
    VideoDriver driver("dummy");  // SDL's dummy driver has no GL
    SdlApplication app;
    ::testing::internal::CaptureStderr();
    const int code = app.Open({});
    const std::string printed = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(code, SdlApplication::kNoDisplayExitCode);
    EXPECT_FALSE(app.isOpen());
    EXPECT_EQ(printed.rfind("no display: run with --headless", 0), 0u) << printed;
    EXPECT_EQ(std::count(printed.begin(), printed.end(), '\n'), 1) << printed;
    // Without an open window PumpEvents answers false, so a loop built on it ends at once.
    EXPECT_FALSE(app.PumpEvents());
}

using test_support::KeyEvent;
using test_support::Push;
using test_support::WindowEvent;

// Opens a small hidden window anew for each test. Open's message on stderr is captured and
// dropped, so a machine that cannot open one shows only the skip reason.
class OpenAppTest : public ::testing::Test {
protected:
    void SetUp() override {
        SdlAppOptions options;
        options.hidden = true;
        options.width = 90;
        options.height = 160;
        ::testing::internal::CaptureStderr();
        const int code = app.Open(options);
        ::testing::internal::GetCapturedStderr();
        // A skip in SetUp keeps the test body from running, so the bodies can rely on an open
        // window.
        if (code != 0) GTEST_SKIP() << "no offscreen window: " << app.error();
    }
    SdlApplication app;
};

TEST_F(OpenAppTest, EveryEventReachesEveryListenerUntilItIsRemoved) {
    std::vector<Uint32> first, second;
    const auto a = app.AddEventListener([&](const SDL_Event& e) { first.push_back(e.type); });
    app.AddEventListener([&](const SDL_Event& e) { second.push_back(e.type); });
    // Opening the window can leave events in SDL's queue; dropping them lets the test start from
    // its own.
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    SDL_Event user{};
    user.type = SDL_USEREVENT;
    Push(user);
    EXPECT_TRUE(app.PumpEvents());
    // Counts one event type only, since the listeners are handed every event, including those SDL
    // adds by itself.
    EXPECT_EQ(std::count(first.begin(), first.end(), SDL_USEREVENT), 1);
    EXPECT_EQ(std::count(second.begin(), second.end(), SDL_USEREVENT), 1);
    // Removal needs the value AddEventListener returned. The second listener's value is not kept,
    // so that listener stays for the rest of the test.
    app.RemoveEventListener(a);
    Push(user);
    app.PumpEvents();
    EXPECT_EQ(std::count(first.begin(), first.end(), SDL_USEREVENT), 1);
    EXPECT_EQ(std::count(second.begin(), second.end(), SDL_USEREVENT), 2);
}

// Losing focus, being minimised and going to the background each make the app inactive. Pushed
// together, they must give one call with false, since only the first changes the state.
TEST_F(OpenAppTest, LosingAndRegainingFocusCallsTheHookOncePerChange) {
    std::vector<bool> calls;
    app.onActiveChanged = [&](bool active) { calls.push_back(active); };
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    Push(WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST));
    Push(WindowEvent(SDL_WINDOWEVENT_MINIMIZED));
    SDL_Event background{};
    background.type = SDL_APP_WILLENTERBACKGROUND;
    Push(background);
    app.PumpEvents();
    EXPECT_FALSE(app.isActive());
    Push(WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED));
    app.PumpEvents();
    EXPECT_EQ(calls, (std::vector<bool>{false, true}));
}

TEST_F(OpenAppTest, ClosingTheWindowEndsTheRunCleanly) {
    Engine engine;
    int frames = 0;
    engine.onRender = [&] {
        // Pushed while frame 3 renders, after that frame's events were read. Frame 4 finds the
        // close and still runs, which makes 4 of the 100 asked for.
        if (++frames == 3) Push(WindowEvent(SDL_WINDOWEVENT_CLOSE));
    };
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    const int ran = app.Run(engine, 100);
    EXPECT_EQ(ran, 4) << "the close is seen at the start of the next frame, which still runs";
    EXPECT_TRUE(app.quitRequested());
    // The quit lasts: PumpEvents keeps answering false though no new close was pushed.
    EXPECT_FALSE(app.PumpEvents());
}

TEST_F(OpenAppTest, OutOfSightNothingIsDrawnAndTheLoopWaitsOnEventsUntilTheWindowIsBack) {
    struct Case {
        const char* what;
        SDL_Event leave, back;
    };
    SDL_Event background{}, foreground{};
    background.type = SDL_APP_DIDENTERBACKGROUND;
    foreground.type = SDL_APP_DIDENTERFOREGROUND;
    const Case cases[] = {
        {"hidden, then shown", WindowEvent(SDL_WINDOWEVENT_HIDDEN), WindowEvent(SDL_WINDOWEVENT_SHOWN)},
        {"minimised, then restored", WindowEvent(SDL_WINDOWEVENT_MINIMIZED), WindowEvent(SDL_WINDOWEVENT_RESTORED)},
        {"the app in the background, then back", background, foreground},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        // Each case has its own engine but shares the fixture's window, so a case has to end with
        // the window back in sight for the next one.
        Engine engine;
        // activeWhileAway starts as true, so the test also fails if the leave event never reaches
        // the listener.
        bool away = false, activeWhileAway = true;
        int drawn = 0, drawnWhileAway = 0;
        // Marks the window as away when the event is delivered, not when it is pushed. Reading
        // isActive() here also checks that the app updates its own state before it calls the
        // listeners.
        const auto listener = app.AddEventListener([&](const SDL_Event& e) {
            if (e.type == c.leave.type && e.window.event == c.leave.window.event) {
                away = true;
                activeWhileAway = app.isActive();
            }
            if (e.type == c.back.type && e.window.event == c.back.window.event) away = false;
        });
        // The timer gets a pointer to this copy, so it must live until the timer has fired. Run
        // cannot finish its six frames before the window is back, which keeps the copy alive long
        // enough.
        SDL_Event back = c.back;  // pushed from SDL's timer thread while Run waits
        engine.onRender = [&] {
            ++drawn;
            if (away) ++drawnWhileAway;
            // Only the third drawing sends the leave and starts a timer; otherwise every later
            // frame would send the window away again.
            if (drawn != 3) return;
            Push(c.leave);
            // The way back comes from another thread a while later: a loop that kept drawing meanwhile would show.
            SDL_AddTimer(
                100,
                [](Uint32, void* event) -> Uint32 {
                    // SDL allows pushing from another thread and copies the event into its queue.
                    SDL_PushEvent(static_cast<SDL_Event*>(event));
                    // Returning 0 tells SDL not to run the timer again.
                    return 0;
                },
                &back);
        };
        EXPECT_EQ(app.Run(engine, 6), 6);
        EXPECT_EQ(drawnWhileAway, 0);
        // Frames 1 to 3 are drawn, frame 4 reads the leave and skips drawing, and frames 5 and 6
        // are drawn after the return: 5 drawings in 6 frames.
        EXPECT_EQ(drawn, 5) << "the frame that learnt of the leave ran without drawing";
        EXPECT_FALSE(activeWhileAway);
        EXPECT_TRUE(app.isVisible());
        // The listener holds references to this case's locals while the app lives on, so it has to
        // go before they do.
        app.RemoveEventListener(listener);
    }
}

TEST_F(OpenAppTest, RunStopsAfterTheAskedNumberOfFrames) {
    Engine engine;
    EXPECT_EQ(app.Run(engine, 5), 5);
    EXPECT_FALSE(engine.onFrameStart) << "the app's frame-start hook is taken off again";
}

TEST_F(OpenAppTest, F12AsksForAScreenshotAndF11TogglesFullscreen) {
    int screenshots = 0;
    app.onScreenshotKey = [&] { ++screenshots; };
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    Push(KeyEvent(SDL_KEYDOWN, SDLK_F12));
    // SDL marks the key-downs of a held key as repeats; this one must not count as a second press.
    Push(KeyEvent(SDL_KEYDOWN, SDLK_F12, /*repeat=*/true));
    app.PumpEvents();
    EXPECT_EQ(screenshots, 1) << "a held key does not repeat the picture";
    std::vector<bool> told;
    // Set only now, so the list holds nothing but what F11 causes.
    app.onFullscreenChanged = [&](bool fullscreen) { told.push_back(fullscreen); };
    Push(KeyEvent(SDL_KEYDOWN, SDLK_F11));
    app.PumpEvents();
    // The offscreen driver may refuse fullscreen; either way the state stays consistent with SDL's.
    const bool sdlFullscreen = (SDL_GetWindowFlags(app.window()) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    EXPECT_EQ(app.isFullscreen(), sdlFullscreen);
    // If the driver refuses, the hook must stay silent: the list is {true} after a switch and
    // empty otherwise.
    EXPECT_EQ(told, sdlFullscreen ? std::vector<bool>{true} : std::vector<bool>{}) << "told only of a change made";
}

TEST_F(OpenAppTest, TheDrawableHasAtLeastTheWindowsPixels) {
    int w = 0, h = 0, ww = 0, wh = 0;
    app.GetDrawableSize(w, h);
    app.GetWindowSize(ww, wh);
    EXPECT_EQ(ww, 90);
    EXPECT_EQ(wh, 160);
    // The drawable is measured in pixels and can be larger than the window's own units on a
    // high-density display, so equality would be too strict.
    EXPECT_GE(w, ww);
    EXPECT_GE(h, wh);
}

}  // namespace
}  // namespace engine
