// The windowed game's desktop manners through a real SDL window (SDL's offscreen driver) and the real GL renderer:
// events pushed as SDL would send them reach the game as they do in play (the SDL input back end, the app's hooks).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <SDL.h>

#include "engine/app/SdlApplication.h"
#include "engine/core/Engine.h"
#include "engine/input/SdlInput.h"
#include "engine/render/AppRendering.h"
#include "engine/render/RenderSystem.h"
#include "engine/settings/Settings.h"
#include "engine/time/Time.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UiRenderer.h"
#include "game/DesktopWindow.h"
#include "game/GameInterface.h"
#include "game/GameScene.h"
#include "game/GameSceneFixture.h"
#include "subsystems/ui/PauseMangerBehaviour.h"
#include "subsystems/ui/TimedNotice.h"
#include "support/SdlEvents.h"

namespace fs = std::filesystem;
using engine::SdlApplication;

namespace {

// One frame's step in seconds, so 60 frames make one second of engine time however fast the test
// runs.
constexpr float kFrame = 1.0f / 60.0f;

using test_support::KeyEvent;
using test_support::Push;
using test_support::WindowEvent;

// Zeroes the whole event first, so that no field but the type carries a stray value.
SDL_Event AppEvent(Uint32 type) {
    SDL_Event e{};
    e.type = type;
    return e;
}

// Holds a whole windowed game. A pushed event waits in SDL's queue until the next Tick, whose
// onFrameStart pumps it through the app to its listeners, so a test sees no effect before it calls
// Frames or Tap.
class DesktopWindowTest : public GameSceneFixture {
protected:
    void SetUp() override {
        GameSceneFixture::SetUp();
        // A home of the test's own, and no pictures folder from outside it (xdg-user-dir reads these), so that F12
        // never writes into a real one.
        home = folder / "home";
        fs::create_directories(home);
        SetForTheTest("HOME", home.string());
        SetForTheTest("XDG_CONFIG_HOME", (home / ".config").string());
        SetForTheTest("XDG_PICTURES_DIR", "");
        engine::SdlAppOptions window;
        window.hidden = true;
        window.vsync = false;
        window.offscreenAllowed = true;
        ::testing::internal::CaptureStderr();
        // SDL may print while it opens the window. That text is caught and dropped, since
        // app.error() already gives the reason for a skip.
        const int code = app.Open(window);
        ::testing::internal::GetCapturedStderr();
        // A skip here leaves the test body out, but TearDown still runs, with the engine, the game
        // and the renderer not yet made.
        if (code != 0) GTEST_SKIP() << "no offscreen window: " << app.error();
        std::string error;
        // The GL renderer needs a current GL context, so the window is opened first.
        render = engine::RenderSystem::CreateGl(error);
        if (!render) GTEST_SKIP() << "GL back end unavailable: " << error;
        engine::UiRenderer::Install();
        app.AddEventListener([this](const SDL_Event& e) { input.HandleEvent(e); });
        input.SetScreenSize({540, 960});
        engine::Input::SetBackend(&input);
        engine = std::make_unique<engine::Engine>();
        game = std::make_unique<GameScene>(*engine, GameSceneOptions{});
        engine::ConnectToApplication(*render, app, *engine, folder);
        desktop = std::make_unique<DesktopWindow>(app, *render, *game);
        engine->onFrameStart = [this] { app.PumpEvents(); };
        // Opening the window can queue events of its own, such as shown or focus changes. They are
        // dropped so that a test starts with only what it pushes.
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        Frames(60);  // the first level is out of its fade
    }
    // Takes things down before what they were built on: the desktop manners refer to the game and
    // the renderer, and the game refers to the engine.
    void TearDown() override {
        desktop.reset();
        game.reset();
        // The engine is null when SetUp skipped early. Otherwise its render hook is cleared before
        // the renderer goes.
        if (engine) engine->onRender = nullptr;
        engine.reset();
        render.reset();
        // The back end is a member of this fixture, so the global pointer to it has to be cleared
        // before the fixture is destroyed.
        engine::Input::SetBackend(nullptr);
        for (const auto& [name, value] : before) {
            if (value)
                ::setenv(name.c_str(), value->c_str(), 1);
            else
                ::unsetenv(name.c_str());
        }
        GameSceneFixture::TearDown();
    }
    // Sets a variable (empty: unsets it) until the test ends.
    void SetForTheTest(const std::string& name, const std::string& value) {
        // getenv returns a pointer into the environment that a later setenv may invalidate, so the
        // old value is copied before the change.
        const char* old = std::getenv(name.c_str());
        before.emplace_back(name, old ? std::optional<std::string>(old) : std::nullopt);
        if (value.empty())
            ::unsetenv(name.c_str());
        else
            ::setenv(name.c_str(), value.c_str(), 1);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine->Tick(kFrame);
    }
    // A key pressed and let go before the next frame, as a quick tap of it arrives.
    void Tap(SDL_Keycode key) {
        // Both events are in the queue before the first frame, so one pump delivers the press and
        // the release together.
        Push(KeyEvent(SDL_KEYDOWN, key));
        Push(KeyEvent(SDL_KEYUP, key));
        Frames(2);
    }
    bool PanelOpen() const { return game->interface()->pausePanel->activeInHierarchy(); }
    // Not the opposite of Running: an open panel with the clock still going is neither, so a
    // half-made pause fails both checks.
    bool Paused() const { return PanelOpen() && engine::Time::timeScale() == 0.0f; }
    bool Running() const { return !PanelOpen() && engine::Time::timeScale() == 1.0f; }

    // An empty optional marks a variable that was not set at all, which TearDown unsets again
    // rather than leaving it set to an empty string.
    std::vector<std::pair<std::string, std::optional<std::string>>> before;  // the variables as they were
    fs::path home;
    // The app and the input are declared before the objects that use them, and so are destroyed
    // after them.
    SdlApplication app;
    engine::SdlInput input;
    std::unique_ptr<engine::RenderSystem> render;
    std::unique_ptr<engine::Engine> engine;
    std::unique_ptr<GameScene> game;
    std::unique_ptr<DesktopWindow> desktop;
};

}  // namespace

TEST_F(DesktopWindowTest, LeavingTheWindowPausesTheGameAndThePanelStaysUpOnReturnUntilEscapeResumes) {
    // Each way of leaving is paired with the event that ends it. Both background events share the
    // same return event.
    struct Case {
        const char* what;
        SDL_Event leave, back;
    };
    const Case cases[] = {
        {"focus lost", WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST), WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED)},
        {"hidden", WindowEvent(SDL_WINDOWEVENT_HIDDEN), WindowEvent(SDL_WINDOWEVENT_SHOWN)},
        {"minimised", WindowEvent(SDL_WINDOWEVENT_MINIMIZED), WindowEvent(SDL_WINDOWEVENT_RESTORED)},
        {"going to the background", AppEvent(SDL_APP_WILLENTERBACKGROUND), AppEvent(SDL_APP_DIDENTERFOREGROUND)},
        {"in the background", AppEvent(SDL_APP_DIDENTERBACKGROUND), AppEvent(SDL_APP_DIDENTERFOREGROUND)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each round relies on the Escape of the round before having resumed the game, so the test
        // stops here if it did not.
        ASSERT_TRUE(Running());
        Push(c.leave);
        // One frame only: the pause has to take hold in the frame that pumps the event.
        Frames(1);
        EXPECT_TRUE(Paused());
        // Read once the pause holds. The 30 frames that follow would add half a second if the
        // game's clock were running.
        const float gameTime = engine::Time::time();
        Push(c.back);
        Frames(30);
        EXPECT_TRUE(Paused()) << "back again, the game waits for the player";
        EXPECT_EQ(engine::Time::time(), gameTime);
        Tap(SDLK_ESCAPE);
        EXPECT_TRUE(Running());
    }
}

TEST_F(DesktopWindowTest, EscapeOpensAndClosesThePanelAndALeaveNeverClosesIt) {
    Tap(SDLK_ESCAPE);
    EXPECT_TRUE(Paused());
    // A leave that worked as a toggle, as Escape does, would close the open panel here.
    Push(WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST));
    Frames(1);
    EXPECT_TRUE(Paused()) << "leaving with the panel up keeps it up";
    Push(WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED));
    Tap(SDLK_ESCAPE);
    EXPECT_TRUE(Running());
}

TEST_F(DesktopWindowTest, WhileTheEndOfALevelHidesThePauseButtonNeitherEscapeNorALeaveOpensThePanel) {
    // Called directly to put the button in its end-of-level state without playing a level through.
    game->interface()->pauseButton->HideOnEndScreen();
    Tap(SDLK_ESCAPE);
    Push(WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST));
    Frames(1);
    // One check covers both tries, since a leave does not close a panel that Escape has opened.
    EXPECT_FALSE(PanelOpen());
}

TEST_F(DesktopWindowTest, F12SavesThePictureInHomesPicturesAndSaysSoForAMomentOfRealTimeEvenWhilePaused) {
    // The folder has to exist beforehand: F12 does not create it, and without it the picture goes
    // to the data folder.
    fs::create_directories(home / "Pictures");
    Tap(SDLK_ESCAPE);  // paused: a notice counted in game time would stay up for good
    Tap(SDLK_F12);
    std::vector<fs::path> pictures;
    for (const auto& entry : fs::directory_iterator(home / "Pictures")) pictures.push_back(entry.path());
    ASSERT_EQ(pictures.size(), 1u);
    // Searching backwards from position 0 can only match at the start, so this tests for a prefix.
    EXPECT_EQ(pictures[0].filename().string().rfind("tileleap-", 0), 0u) << pictures[0];
    EXPECT_EQ(pictures[0].extension(), ".png");
    GameInterface& ui = *game->interface();
    EXPECT_TRUE(ui.screenshotText->gameObject()->activeInHierarchy());
    EXPECT_EQ(ui.screenshotText->text, "Screenshot saved to\n~/Pictures");
    // Turns the notice's seconds into frames: 2 seconds would be about 120 frames. The cast drops
    // any fraction, and the 2 extra frames make up for it.
    Frames(static_cast<int>(ui.screenshotNotice->showSeconds / kFrame) + 2);
    EXPECT_FALSE(ui.screenshotText->gameObject()->activeInHierarchy());
    EXPECT_TRUE(Paused());
}

TEST_F(DesktopWindowTest, WithoutAPicturesFolderF12SavesInTheDataFoldersScreenshots) {
    Tap(SDLK_F12);
    EXPECT_FALSE(fs::exists(home / "Pictures"));
    ASSERT_TRUE(fs::is_directory(folder / "screenshots"));
    EXPECT_FALSE(fs::is_empty(folder / "screenshots"));
}

TEST_F(DesktopWindowTest, F11sFullscreenIsStoredAndTheNextWindowOpensAsItWasLeft) {
    Tap(SDLK_F11);
    engine::Settings& settings = engine::Settings::Get();
    // The offscreen driver may refuse fullscreen. If the window changed, 1 is stored; if not,
    // nothing is, and the default of -1 comes back.
    EXPECT_EQ(settings.GetInt(DesktopWindow::kFullscreenKey, -1), app.isFullscreen() ? 1 : -1)
        << "stored when SDL made the change";
    struct Case {
        int stored;
        bool fullscreen;
    };
    // Only a stored 1 opens fullscreen. The 2 stands for a value outside the expected pair, which
    // opens a plain window.
    for (const Case c : {Case{1, true}, Case{0, false}, Case{2, false}}) {
        settings.SetInt(DesktopWindow::kFullscreenKey, c.stored);
        EXPECT_EQ(DesktopWindowOptions().fullscreen, c.fullscreen) << "stored " << c.stored;
    }
}

TEST(ScreenshotNoticeText, NamesThePicturesFolderWithHomeWrittenAsATilde) {
    // The file name is dropped, and a slash at the end of home makes no difference. Home has to
    // match whole folder names: /home/anna begins with the text /home/ann but is not inside it, so
    // it is written in full. With an empty home no tilde is used.
    const struct {
        const char* picture;
        const char* home;
        const char* says;
    } cases[] = {
        {"/home/ann/Pictures/tileleap-1.png", "/home/ann", "Screenshot saved to\n~/Pictures"},
        {"/home/ann/tileleap-1.png", "/home/ann/", "Screenshot saved to\n~"},
        {"/home/anna/Pictures/tileleap-1.png", "/home/ann", "Screenshot saved to\n/home/anna/Pictures"},
        {"/data/screenshots/tileleap-1.png", "", "Screenshot saved to\n/data/screenshots"},
    };
    for (const auto& c : cases) EXPECT_EQ(ScreenshotNoticeText(c.picture, c.home), c.says) << c.picture;
}
