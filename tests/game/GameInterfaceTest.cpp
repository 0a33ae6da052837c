// The game's interface as the game scene wires it: the pause button through the real pointer, the pause panel and
// its switches, reload, the end panels' buttons, the tutorial and labels at the level's moments, the fade over a
// level change with the real loader, and the feedback fronts behind the player's switches.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "support/GlTestContext.h"
#include "support/Live.h"
#include "support/PictureTest.h"

#include "common/channels/SharedList.h"
#include "engine/core/Engine.h"
#include "engine/core/Prefab.h"
#include "engine/core/Scene.h"
#include "engine/haptics/Haptics.h"
#include "engine/haptics/HapticsRecorder.h"
#include "engine/input/ScriptedInput.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/ShaderNames.h"
#include "engine/settings/Settings.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ProceduralSprites.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UiRenderer.h"
#include "game/GameInterface.h"
#include "subsystems/aiming/AimingHandler.h"
#include "subsystems/flow/LevelLoaderAsync.h"
#include "subsystems/ui/FadeManager.h"
#include "subsystems/ui/FadeManagerBehaviour.h"
#include "subsystems/ui/InterfaceTextScale.h"
#include "subsystems/ui/PauseMangerBehaviour.h"
#include "subsystems/ui/TimedNotice.h"
#include "subsystems/ui/TutorialManager.h"

using namespace engine;
using namespace Korvane;
using Korvane::LevelManager::LevelLoaderAsync;
using Korvane::Managers::InterfaceTextScale;
using test_support::Live;

namespace {

// Frame counts in the tests are worked out as seconds times 60, so they hold just for this step.
constexpr float kFrame = 1.0f / 60.0f;

class GameInterfaceTest : public ::testing::Test {
protected:
    // Fresh settings go in before Build, which reads the stored switches. The two request channels
    // are counted here, so a test can tell a request for the next level from one for the same
    // level.
    void SetUp() override {
        Settings::Install(Settings());
        Haptics::SetBackend(&haptics);
        input.SetScreenSize({1080, 1920});
        input.Install();
        RequestNextLevel.AddListener([this] { ++nextRequests; });
        RequestReloadLevel.AddListener([this] { ++reloadRequests; });
    }
    // The interface goes first, while the settings, haptics and input are still in place. The
    // haptics recorder and the scripted input are members of this fixture, so the static backends
    // are cleared before those members are destroyed.
    void TearDown() override {
        ui.reset();
        Haptics::SetBackend(nullptr);
        Input::SetBackend(nullptr);
        Settings::Uninstall();
    }
    // Pointers to the fixture's own channels and variable, which have to outlive the interface.
    // loader and dataLoaded are left unset, which gives an interface with no loader to hold back;
    // BuildWith fills them in.
    GameInterfaceAssets Assets() {
        GameInterfaceAssets a;
        a.onLevelLoaded = &onLevelLoaded;
        a.OnGameplayStart = &OnGameplayStart;
        a.OnLevelWin = &OnLevelWin;
        a.OnLevelFail = &OnLevelFail;
        a.OnActivateWinScreen = &OnActivateWinScreen;
        a.OnActivateLoseScreen = &OnActivateLoseScreen;
        a.RequestNextLevel = &RequestNextLevel;
        a.RequestReloadLevel = &RequestReloadLevel;
        a.levelsPlayed = &levelsPlayed;
        return a;
    }
    // Ends with one frame, so a test starts from an interface that has been through a tick.
    // BuildWith leaves that frame to the test.
    void Build() {
        ui = BuildGameInterface(engine.activeScene(), Assets());
        engine.Tick(kFrame);
    }
    // Two empty levels behind the real loader, for the fade over level changes.
    struct TwoLevels {
        // The prefab names A and B are what the tests look for at the start of the loaded object's
        // name.
        Prefab levelA{"A", [](GameObject&) {}};
        Prefab levelB{"B", [](GameObject&) {}};
        TemplateList levels{{&levelA, &levelB}};
        ObjectVariable current;
        IntChannel dataLoaded;
        LevelLoaderAsync* loader = nullptr;
        // Connects the loader to dataLoaded itself, so an index raised there reaches the loader
        // directly: 0 asks for A and 1 for B. The loader and the list are given addresses of these
        // members, so the object has to stay where it was made for as long as levels are loaded.
        TwoLevels(Scene& scene, VoidChannel& onLevelLoaded) {
            loader = scene.CreateGameObject("loader")->AddComponent<LevelLoaderAsync>();
            loader->levelSet = &levels;
            loader->onLevelLoaded = &onLevelLoaded;
            loader->currentLevelObject = &current;
            dataLoaded.AddListener(loader, &LevelLoaderAsync::StartLoadingLevel);
        }
    };
    // Built with the loader, which the interface then holds back until each cover is complete.
    void BuildWith(TwoLevels& two) {
        GameInterfaceAssets a = Assets();
        a.loader = two.loader;
        a.dataLoaded = &two.dataLoaded;
        ui = BuildGameInterface(engine.activeScene(), a);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Tick(kFrame);
    }
    // A real tap through the event system at the centre of the element.
    void Tap(Component* element) {
        // The tap goes to a place on the screen, so whatever lies on top there takes it. Ticks run
        // until the queued input has been played, and one more frame passes before the test looks
        // at the result.
        const Rect r = element->GetComponent<RectTransform>()->GetScreenRect();
        input.QueueTap({r.x + r.width * 0.5f, r.y + r.height * 0.5f});
        while (input.queuedFrames() > 0) engine.Tick(kFrame);
        engine.Tick(kFrame);
    }
    // The player's aiming, ready for a press, counting the charges it starts.
    AimingHandler* AddAiming() {
        // Each call adds another counting listener, so a test calls this once, or one charge would
        // count twice. The state and the started flag are set so that a press can begin a charge
        // without a level being played.
        startCharge.AddListener([this] { ++charges; });
        auto* aiming = engine.activeScene().CreateGameObject("Aiming")->AddComponent<AimingHandler>();
        aiming->isGamePlayStarted = &started;
        aiming->useTrajectory = true;
        aiming->aimingStates = AimingStates::Waiting;
        aiming->startCharge = &startCharge;
        return aiming;
    }
    // A key or gamepad button pressed for one frame and let go in the next; notes whether the game saw a jump.
    void Press(KeyCode key) {
        input.SetKey(key, true);
        Step([&](bool down) { input.SetKey(key, down); });
    }
    void Press(GamepadButton button) {
        input.SetGamepadButton(button, true);
        Step([&](bool down) { input.SetGamepadButton(button, down); });
    }
    // Shared by both kinds of Press, which have already set the input down. The jump is read
    // between the two ticks, since GetButtonDown holds for the frame of the press. gameSawJump
    // then stays true for the rest of the test, so one press that gets through is enough to fail
    // it.
    template <class Set>
    void Step(Set set) {
        engine.Tick(kFrame);
        gameSawJump = gameSawJump || Input::GetButtonDown("Jump");
        set(false);
        engine.Tick(kFrame);
    }
    // The buttons whose focus frame shows, by name.
    std::string Focused() const {
        // Names are joined with a space, so two frames showing at once give a text such as
        // "SoundSwitch ReloadButton" and fail a comparison with one name. A frame inside a hidden
        // panel does not count.
        std::string names;
        for (const Button* b : {ui->soundSwitch, ui->vibrationSwitch, ui->colourBlindSwitch, ui->reducedMotionSwitch,
                                ui->largeTextSwitch, ui->reloadButton, ui->pauseButtonClick, ui->nextButton,
                                ui->retryButton})
            if (b->focusMark && b->focusMark->activeInHierarchy())
                names += (names.empty() ? "" : " ") + b->gameObject()->name;
        return names;
    }
    int Patterns(HapticTypes type) const {
        int n = 0;
        for (const HapticCall& call : haptics.calls())
            if (call.kind == HapticCall::Kind::Pattern && call.type == type) ++n;
        return n;
    }

    Engine engine;
    ScriptedInput input;
    HapticsRecorder haptics;
    VoidChannel onLevelLoaded, OnGameplayStart, OnLevelWin, OnLevelFail, OnActivateWinScreen, OnActivateLoseScreen;
    VoidChannel RequestNextLevel, RequestReloadLevel;
    IntVariable levelsPlayed{3};
    int nextRequests = 0;
    int reloadRequests = 0;
    bool gameSawJump = false;
    BoolVariable started{true};
    VoidChannel startCharge;
    int charges = 0;
    std::unique_ptr<GameInterface> ui;
};

}  // namespace

TEST_F(GameInterfaceTest, ThePauseButtonOpensThePanelAndStopsTimeThenClosesItAndSavesTheSwitches) {
    Build();
    EXPECT_FALSE(ui->pausePanel->activeSelf());
    Tap(ui->pauseButton);
    EXPECT_TRUE(ui->isOpen->Value());
    EXPECT_TRUE(ui->pausePanel->activeSelf());
    // Game time stands still from here, yet the taps that follow still work, because the engine
    // goes on ticking and reading input at a time scale of 0.
    EXPECT_EQ(Time::timeScale(), 0.0f);
    EXPECT_EQ(ui->pauseButton->imageButtonPause->sprite, ui->pauseButton->spritePauseDown);

    Tap(ui->soundSwitch);  // over the dimmed panel, which takes the press instead of the game
    EXPECT_FALSE(ui->AudioStatus->Value());
    EXPECT_EQ(ui->soundSwitch->GetComponent<Image>()->sprite, ProceduralSprites::Get().soundOff);
    EXPECT_FALSE(Settings::Get().HasKey("audioON"));  // written when the panel closes

    Tap(ui->pauseButton);  // still on top of its own panel
    EXPECT_FALSE(ui->pausePanel->activeSelf());
    EXPECT_EQ(Time::timeScale(), 1.0f);
    EXPECT_EQ(Settings::Get().GetInt("audioON", -1), 0);
    // Closing stores both switches, the untouched vibration one too. The fallback of -1 tells a
    // key that was never written from a stored 0.
    EXPECT_EQ(Settings::Get().GetInt("vibrationON", -1), 1);
}

TEST_F(GameInterfaceTest, TheSwitchesStartFromTheStoredValuesAndShowThem) {
    // Stored before Build, which picks it up. A stored 2 reads as off, and the sound key, absent
    // here, leaves sound on.
    Settings::Get().SetInt("vibrationON", 2);
    Build();
    EXPECT_TRUE(ui->AudioStatus->Value());
    EXPECT_FALSE(ui->VibrationStatus->Value());
    EXPECT_EQ(ui->vibrationSwitch->GetComponent<Image>()->sprite, ProceduralSprites::Get().vibrationOff);
    EXPECT_EQ(ui->soundSwitch->GetComponent<Image>()->sprite, ProceduralSprites::Get().soundOn);
}

TEST_F(GameInterfaceTest, ReloadFromThePauseMenuClosesThePanelSoTheLevelChangeRunsOnAMovingClock) {
    Build();
    ui->pauseButtonClick->onClick.Invoke();
    // Without this check the time scale of 1 at the end would prove nothing about the reload.
    ASSERT_EQ(Time::timeScale(), 0.0f);
    ui->reloadButton->onClick.Invoke();
    EXPECT_EQ(reloadRequests, 1);
    EXPECT_FALSE(ui->isOpen->Value());
    EXPECT_FALSE(ui->pausePanel->activeSelf());
    EXPECT_EQ(Time::timeScale(), 1.0f);
}

TEST_F(GameInterfaceTest, TheEndPanelsShowOnTheirChannelsAndTheirButtonsAskForTheNextOrTheSameLevel) {
    Build();
    OnActivateWinScreen.Raise();
    EXPECT_TRUE(ui->winPanel->activeSelf());
    EXPECT_FALSE(ui->losePanel->activeSelf());
    Tap(ui->nextButton);
    EXPECT_EQ(nextRequests, 1);
    EXPECT_FALSE(ui->winPanel->activeSelf());

    OnActivateLoseScreen.Raise();
    EXPECT_TRUE(ui->losePanel->activeSelf());
    Tap(ui->retryButton);
    EXPECT_EQ(reloadRequests, 1);
    EXPECT_FALSE(ui->losePanel->activeSelf());
    // Still 1: retry asks for the same level and leaves the next-level channel alone.
    EXPECT_EQ(nextRequests, 1);
}

TEST_F(GameInterfaceTest, ALevelsMomentsShowAndHideTheTutorialTheLabelAndThePauseButton) {
    Build();
    EXPECT_FALSE(ui->tutorial->image->gameObject()->activeSelf());
    OnGameplayStart.Raise();
    EXPECT_TRUE(ui->tutorial->image->gameObject()->activeSelf());
    EXPECT_EQ(ui->levelText->text, "level 3");
    ui->hideTutorial->Raise();
    EXPECT_FALSE(ui->tutorial->image->gameObject()->activeSelf());

    OnLevelWin.Raise();
    EXPECT_EQ(ui->levelText->text, "");
    EXPECT_FALSE(ui->pauseButton->gameObject()->activeSelf());
    OnActivateWinScreen.Raise();
    // The load alone undoes the end of the level: it brings back the pause button hidden by the
    // win and closes the win panel, whose button has not been pressed.
    onLevelLoaded.Raise();
    EXPECT_TRUE(ui->pauseButton->gameObject()->activeSelf());
    EXPECT_FALSE(ui->winPanel->activeSelf());
}

TEST_F(GameInterfaceTest, APressOnTheInterfaceNeverReachesTheAimingAndAPressOnTheTrackDoes) {
    Build();
    AimingHandler* aiming = AddAiming();

    Tap(ui->pauseButton);
    ASSERT_TRUE(ui->pausePanel->activeSelf());
    Tap(ui->soundSwitch);
    Tap(ui->pauseButton);
    ASSERT_FALSE(ui->pausePanel->activeSelf());
    OnActivateWinScreen.Raise();
    Tap(ui->nextButton);
    EXPECT_EQ(charges, 0) << "pause, a switch, resume and next are the interface's";
    EXPECT_EQ(aiming->aimingStates, AimingStates::Waiting);

    // The middle column of the 1080 wide screen, away from the controls pressed above. This charge
    // also shows that the handler can be reached by a tap, so the 0 before it is the interface's
    // doing.
    input.QueueTap({540, 700});
    Frames(3);
    EXPECT_EQ(charges, 1) << "a press on the track aims";
}

TEST_F(GameInterfaceTest, ThePausePanelIsMovedThroughAndPressedWithTheKeysWhichNeverAim) {
    Build();
    AddAiming();

    Tap(ui->pauseButton);
    ASSERT_TRUE(ui->pausePanel->activeSelf());
    EXPECT_EQ(Focused(), "") << "opened by the pointer: no frame yet";
    struct Step {
        KeyCode key;
        const char* focused;
    };
    // Seven stops in a ring: the five switches, reload and pause. Down, Right, S and D go forward,
    // Up, Left, W and A go back, and the walk crosses the join between PauseButton and SoundSwitch
    // in both directions. It has to end on VibrationSwitch, because the presses after the loop act
    // on that one.
    const Step steps[] = {
        {KeyCode::Down, "SoundSwitch"},  // the first key shows the frame where it is
        {KeyCode::Down, "VibrationSwitch"},
        {KeyCode::S, "ColourBlindSwitch"},
        {KeyCode::Down, "ReducedMotionSwitch"},
        {KeyCode::Right, "LargeTextSwitch"},
        {KeyCode::D, "ReloadButton"},
        {KeyCode::Down, "PauseButton"},
        {KeyCode::Right, "SoundSwitch"},  // round again
        {KeyCode::Up, "PauseButton"},
        {KeyCode::W, "ReloadButton"},
        {KeyCode::A, "LargeTextSwitch"},
        {KeyCode::Up, "ReducedMotionSwitch"},
        {KeyCode::Up, "ColourBlindSwitch"},
        {KeyCode::Left, "VibrationSwitch"},
    };
    for (const Step& s : steps) {
        Press(s.key);
        EXPECT_EQ(Focused(), s.focused) << static_cast<int>(s.key);
    }
    Press(KeyCode::Space);
    EXPECT_FALSE(ui->VibrationStatus->Value()) << "Space pressed the vibration switch";
    Press(KeyCode::Return);
    EXPECT_TRUE(ui->VibrationStatus->Value());
    Press(KeyCode::Up);
    Press(KeyCode::Return);
    EXPECT_FALSE(ui->AudioStatus->Value());
    EXPECT_TRUE(ui->pausePanel->activeSelf());
    EXPECT_EQ(charges, 0);
    EXPECT_FALSE(gameSawJump) << "the panel's keys are its own";

    Press(KeyCode::Escape);
    EXPECT_FALSE(ui->pausePanel->activeSelf());
    EXPECT_EQ(Time::timeScale(), 1.0f);
    EXPECT_EQ(Settings::Get().GetInt("audioON", -1), 0) << "closed as the resume button closes it";
    EXPECT_EQ(Focused(), "");
    // The same key that pressed a switch above now reaches the aiming, so the 0 charges before
    // came from the open panel.
    Press(KeyCode::Space);
    EXPECT_EQ(charges, 1) << "with the panel closed Space charges";
}

TEST_F(GameInterfaceTest, TheGamepadPausesResumesReloadsAndPressesTheEndPanelsButton) {
    Build();
    Press(GamepadButton::Start);
    ASSERT_TRUE(ui->pausePanel->activeSelf());
    EXPECT_EQ(Focused(), "SoundSwitch") << "opened from the gamepad: the frame shows at once";
    Press(GamepadButton::East);
    EXPECT_FALSE(ui->pausePanel->activeSelf());
    Press(GamepadButton::Start);
    ASSERT_TRUE(ui->pausePanel->activeSelf());
    Press(GamepadButton::Start);
    EXPECT_FALSE(ui->pausePanel->activeSelf()) << "Start closes it as well";

    Press(GamepadButton::Start);
    // The frame already shows on SoundSwitch, so the first press moves it: VibrationSwitch,
    // ColourBlindSwitch, ReducedMotionSwitch, LargeTextSwitch, ReloadButton. With the panel opened
    // by the pointer the first press would just have shown the frame, and five would end one stop
    // short.
    for (int i = 0; i < 5; ++i) Press(GamepadButton::DpadDown);  // past the five switches
    EXPECT_EQ(Focused(), "ReloadButton");
    Press(GamepadButton::South);
    EXPECT_EQ(reloadRequests, 1);
    EXPECT_FALSE(ui->pausePanel->activeSelf());
    EXPECT_EQ(Time::timeScale(), 1.0f);

    OnActivateWinScreen.Raise();
    EXPECT_EQ(Focused(), "Button") << "the end panel's one button";
    Press(GamepadButton::South);
    EXPECT_EQ(nextRequests, 1);
    EXPECT_FALSE(ui->winPanel->activeSelf());
    OnActivateLoseScreen.Raise();
    Press(KeyCode::Return);
    EXPECT_EQ(reloadRequests, 2);
    EXPECT_FALSE(gameSawJump);
}

TEST_F(GameInterfaceTest, TheHandComesBackWhenTheRacerIsReadyOnTheFirstLevelsOnly) {
    Build();
    for (int level : {1, GameInterface::kHintLevels, GameInterface::kHintLevels + 1}) {
        levelsPlayed.SetValue(level);
        // Hidden first, so that a hand seen afterwards was brought by aimReady.
        ui->hideTutorial->Raise();
        ui->aimReady->Raise();
        EXPECT_EQ(ui->tutorial->image->gameObject()->activeSelf(), level <= GameInterface::kHintLevels)
            << "level " << level;
    }
}

TEST_F(GameInterfaceTest, ARefusedPressShowsTheWaitMessageForAMoment) {
    Build();
    GameObject* message = ui->refusalText->transform()->parent()->gameObject();
    EXPECT_FALSE(message->activeSelf());
    ui->pressRefused->Raise();
    EXPECT_TRUE(message->activeSelf());
    // Looks six frames before the message is due to go and, after 12 more, six frames past it: a
    // showSeconds of 2 would be checked at frames 114 and 126, around 120.
    Frames(static_cast<int>(ui->refusal->showSeconds * 60) - 6);
    EXPECT_TRUE(message->activeSelf());
    Frames(12);
    EXPECT_FALSE(message->activeSelf());
}

TEST_F(GameInterfaceTest, TheTapTutorialShowsBelowTheCentreOnItsChannel) {
    Build();
    ui->showTapTutorial->Raise();
    EXPECT_EQ(ui->tutorial->currentTutorialType, ui->tapTutorial);
    EXPECT_EQ(ui->tutorial->image->GetComponent<RectTransform>()->anchoredPosition, Vector2(0, -240));
}

TEST_F(GameInterfaceTest, WithoutALoaderTheScreenStartsCoveredAndUncoversWhenTheLevelIsThere) {
    // Has to exist before Build, where the kind of fade is chosen. shaderFade then stays null and
    // the alpha of fadeImage is the cover, 1 for black and 0 for clear.
    const std::unique_ptr<RenderSystem> render = RenderSystem::CreateNull();  // draws no shader: the tween fade
    Build();
    EXPECT_EQ(ui->shaderFade, nullptr);
    EXPECT_FLOAT_EQ(ui->fadeImage->color.a, 1.0f);
    onLevelLoaded.Raise();
    // The fade's own length and two frames over, since the cast drops any part of a frame.
    Frames(static_cast<int>(GameInterface::kFadeDuration * 60) + 2);
    EXPECT_FLOAT_EQ(ui->fadeImage->color.a, 0.0f);
}

TEST_F(GameInterfaceTest, WithTheLoaderTheNextLevelIsBuiltOnlyUnderAFullCover) {
    TwoLevels two(engine.activeScene(), onLevelLoaded);
    // Sample the cover at the moment each level appears.
    std::vector<float> coverWhenBuilt;
    // Sampled inside the listener, because the cover lifts again once the level is there and a
    // later reading would miss it. An empty value is passed over, as no level has appeared then.
    // ui is still null at this point and is read when a level appears, after BuildWith has filled
    // it.
    two.current.AddListener([&] {
        if (two.current.Value()) coverWhenBuilt.push_back(ui->fadeImage->color.a);
    });

    BuildWith(two);
    EXPECT_TRUE(two.loader->waitSignalBeforeLoad);
    engine.Tick(kFrame);

    two.dataLoaded.Raise(0);
    Frames(5);
    EXPECT_FALSE(two.current.Value());  // still covering (from black to black)
    Frames(static_cast<int>(GameInterface::kFadeDuration * 60) + 3);
    ASSERT_TRUE(two.current.Value());
    // rfind from position 0 returns 0 just when the name starts with A, so a suffix on the loaded
    // object's name does no harm.
    EXPECT_EQ(two.current.Value()->name.rfind("A", 0), 0u);
    Frames(static_cast<int>(GameInterface::kFadeDuration * 60) + 3);
    EXPECT_FLOAT_EQ(ui->fadeImage->color.a, 0.0f);

    // A second request while the first cover runs joins it: one load, of the newest index.
    two.dataLoaded.Raise(0);
    // Three frames are well inside the cover, so index 1 arrives while the request for 0 is still
    // waiting.
    Frames(3);
    two.dataLoaded.Raise(1);
    Frames(static_cast<int>(GameInterface::kFadeDuration * 60) * 2 + 8);
    ASSERT_TRUE(two.current.Value());
    EXPECT_EQ(two.current.Value()->name.rfind("B", 0), 0u);
    // Two entries, not three: one for the first level and one for the joined requests, both built
    // at full cover.
    EXPECT_EQ(coverWhenBuilt, (std::vector<float>{1.0f, 1.0f}));
    EXPECT_FLOAT_EQ(ui->fadeImage->color.a, 0.0f);
}

TEST_F(GameInterfaceTest, WithReducedMotionALevelChangeIsCoveredAndUncoveredInTheShortFade) {
    TwoLevels two(engine.activeScene(), onLevelLoaded);
    BuildWith(two);
    engine.Tick(kFrame);
    two.dataLoaded.Raise(0);
    Frames(static_cast<int>(GameInterface::kFadeDuration * 60) * 2 + 8);
    ASSERT_TRUE(two.current.Value());

    ui->ReducedMotion->SetValue(true);  // from the pause panel, in the running game
    const int shortChange = static_cast<int>(GameInterface::kReducedFadeDuration * 60) * 2 + 6;
    // The whole short change takes fewer frames than a single ordinary fade, so the checks below
    // could not pass if the long one were still in use.
    ASSERT_LT(shortChange, static_cast<int>(GameInterface::kFadeDuration * 60));
    two.dataLoaded.Raise(1);
    Frames(shortChange);
    EXPECT_EQ(two.current.Value()->name.rfind("B", 0), 0u) << "built under the short cover";
    EXPECT_FLOAT_EQ(ui->fadeImage->color.a, 0.0f) << "and uncovered again";
}

TEST_F(GameInterfaceTest, OnARendererThatDrawsTheFadeShaderTheLevelChangeIsTheShaderFadeClosingFromTheEdges) {
    constexpr int kWidth = 108, kHeight = 192;
    // Made before BuildWith, so that the interface finds a renderer that draws the shader. The
    // picture is a tenth of the 1080 by 1920 input screen each way.
    engine::testing::GlPicture gl(kWidth, kHeight);
    if (!gl.ready()) GTEST_SKIP() << gl.unavailable();
    UiRenderer::Install();
    auto* camera = engine.activeScene().CreateGameObject("Camera")->AddComponent<Camera>();
    camera->backgroundColor = Color(0.2f, 0.4f, 0.8f, 1);
    // x from the left, y from the bottom; true when the pixel shows the clear colour, false when it is black.
    using engine::testing::Picture;
    auto draw = [&] { return gl.Draw(*camera); };
    // The clear colour in bytes: 0.2, 0.4 and 0.8 of 255 are 51, 102 and 204.
    auto shows = [](const Picture& p, int x, int y) { return engine::testing::Near(p.AtScreen(x, y), {51, 102, 204}, 19); };
    auto covered = [](const Picture& p, int x, int y) { return engine::testing::Near(p.AtScreen(x, y), {0, 0, 0}, 9); };

    TwoLevels two(engine.activeScene(), onLevelLoaded);
    BuildWith(two);
    ASSERT_NE(ui->shaderFade, nullptr);
    // 1 is fully covered and 0 fully clear.
    auto progress = [&] { return ui->fadeMaterial->GetFloat(ShaderProps::kProgress); };
    std::vector<float> progressWhenBuilt;
    two.current.AddListener([&] {
        if (two.current.Value()) progressWhenBuilt.push_back(progress());
    });
    engine.Tick(kFrame);
    EXPECT_FLOAT_EQ(progress(), 1.0f) << "the first level appears from black";
    EXPECT_FLOAT_EQ(ui->fadeImage->color.a, 0.0f) << "the tween fade stays clear";
    EXPECT_TRUE(covered(draw(), kWidth / 2, kHeight / 2));

    // The first level's cover is the one at the start; then the screen uncovers from the centre out.
    two.dataLoaded.Raise(0);
    std::vector<float> uncovering;
    bool pictured = false;
    // Ends when the fade hides its image, or after 60 frames if it does not.
    for (int i = 0; i < 60 && ui->shaderFade->image->gameObject()->activeSelf(); ++i) {
        engine.Tick(kFrame);
        if (two.current.Value()) uncovering.push_back(progress());
        // One picture is enough, taken at the first frame with progress between 0.3 and 0.5. If
        // the steps jumped over that band no picture would be taken, and the check after the loop
        // would fail.
        if (pictured || progress() > 0.5f || progress() < 0.3f) continue;
        pictured = true;
        const auto halfway = draw();
        EXPECT_TRUE(shows(halfway, kWidth / 2, kHeight / 2)) << "the centre clears first, at " << progress();
        EXPECT_TRUE(covered(halfway, 0, 0) && covered(halfway, kWidth - 1, kHeight - 1)) << "the corners last";
    }
    EXPECT_TRUE(pictured);
    ASSERT_GT(uncovering.size(), 5u);
    // Sorted when read backwards means never rising: 1, 0.6, 0.2 passes, while 0.6, 0.8 does not.
    EXPECT_TRUE(std::is_sorted(uncovering.rbegin(), uncovering.rend())) << "falling all the way";
    EXPECT_FLOAT_EQ(uncovering.back(), 0.0f);
    EXPECT_TRUE(shows(draw(), 0, 0)) << "clear and hidden at the end";

    // The next level change animates its own cover, and the level is built under it.
    two.dataLoaded.Raise(1);
    Frames(static_cast<int>(GameInterface::kFadeDuration * 60) * 2 + 8);
    EXPECT_EQ(two.current.Value()->name.rfind("B", 0), 0u);
    EXPECT_EQ(progressWhenBuilt, (std::vector<float>{1.0f, 1.0f}));
    EXPECT_FLOAT_EQ(progress(), 0.0f);
}

TEST_F(GameInterfaceTest, ButtonPressesAndLevelEndsGiveHapticsOnlyWhileVibrationIsOn) {
    Build();
    ui->nextButton->onClick.Invoke();
    OnLevelWin.Raise();
    OnLevelFail.Raise();
    EXPECT_EQ(Patterns(HapticTypes::Selection), 1);
    EXPECT_EQ(Patterns(HapticTypes::Success), 1);
    EXPECT_EQ(Patterns(HapticTypes::Failure), 1);
    ui->VibrationStatus->SetValue(false);
    // Drops the calls recorded so far, so the empty record below speaks for the presses made with
    // vibration off, and for calls of any kind, not just patterns.
    haptics.Clear();
    ui->nextButton->onClick.Invoke();
    OnLevelWin.Raise();
    EXPECT_TRUE(haptics.calls().empty());
}

namespace {

// Pointers to members let one test body serve the three rows: button and variable pick fields of
// GameInterface, on and off pick the icon's sprites. key is both the stored setting's name and the
// test's name, so it has to suit GoogleTest, which takes letters, digits and underscores.
struct AccessSwitchCase {
    const char* key;
    Button* GameInterface::*button;
    BoolVariable* GameInterface::*variable;
    SpriteRef SpriteSet::*on;
    SpriteRef SpriteSet::*off;
};

class AccessSwitches : public GameInterfaceTest, public ::testing::WithParamInterface<AccessSwitchCase> {};

}  // namespace

TEST_P(AccessSwitches, ARowOfThePausePanelTurnsItsSwitchShowsItAndStoresItAtOnce) {
    const AccessSwitchCase& c = GetParam();
    Build();
    Button* row = ui.get()->*c.button;
    BoolVariable& variable = *(ui.get()->*c.variable);
    const Image& icon = Live(Live(row->transform()->Find("Icon")).gameObject()->GetComponent<Image>());
    EXPECT_FALSE(variable.Value()) << "off until the player turns it on";
    EXPECT_EQ(icon.sprite, ProceduralSprites::Get().*c.off);

    Tap(ui->pauseButton);
    Tap(row);
    EXPECT_TRUE(variable.Value());
    EXPECT_EQ(icon.sprite, ProceduralSprites::Get().*c.on);
    EXPECT_EQ(Settings::Get().GetInt(c.key, -1), 1) << "stored with the panel still open";
    Tap(row);
    EXPECT_FALSE(variable.Value());
    EXPECT_EQ(Settings::Get().GetInt(c.key, -1), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, AccessSwitches,
    ::testing::Values(AccessSwitchCase{"colourBlindON", &GameInterface::colourBlindSwitch,
                                       &GameInterface::ColourBlindTiles, &SpriteSet::colourBlindOn,
                                       &SpriteSet::colourBlindOff},
                      AccessSwitchCase{"reducedMotionON", &GameInterface::reducedMotionSwitch,
                                       &GameInterface::ReducedMotion, &SpriteSet::reducedMotionOn,
                                       &SpriteSet::reducedMotionOff},
                      AccessSwitchCase{"largeTextON", &GameInterface::largeTextSwitch, &GameInterface::LargeText,
                                       &SpriteSet::largeTextOn, &SpriteSet::largeTextOff}),
    [](const auto& caseInfo) { return std::string(caseInfo.param.key); });

TEST_F(GameInterfaceTest, WithLargeTextEveryLabelIsLargerAndStillFitsItsPlace) {
    // Stored before Build, so the labels are large from the start and not switched over later.
    Settings::Get().SetInt("largeTextON", 1);
    Build();
    // Every panel up and the longest texts each label is given in play.
    Tap(ui->pauseButton);
    OnActivateWinScreen.Raise();
    OnActivateLoseScreen.Raise();
    OnGameplayStart.Raise();  // the tutorial's caption, "Drag to aim, release to jump"
    for (auto* rows : {&ui->winPlaces, &ui->losePlaces})
        for (TextLabel* place : *rows) place->text = "4th  Purple";
    ui->levelText->text = "level 12";
    ui->placeLabel->text = "TIE";
    ui->screenshotText->text = "Screenshot saved to\n~/.local/share/Korvane/Tileleap/screenshots";
    engine.Tick(kFrame);

    std::vector<TextLabel*> labels;
    ui->root->GetComponentsInChildren(labels, true);
    int measured = 0;
    for (TextLabel* label : labels) {
        if (label->text.empty()) continue;
        ++measured;
        const Vector2 needs = label->preferredSize();
        const Rect room = label->layoutRect();
        EXPECT_LE(needs.x, room.width + 0.5f) << label->text;
        EXPECT_LE(needs.y, room.height + 0.5f) << label->text;
    }
    // Guards against a loop that passes because it found few labels or none.
    EXPECT_GE(measured, 16) << "the panels' titles, captions, places and the labels";

    const float large = ui->reloadButton->GetComponentInChildren<TextLabel>()->fontSize;
    ui->LargeText->SetValue(false);
    // The scale is a plain factor on the font size: were it 1.25, a label built at 40 would show
    // at 50, and once the switch is off 40 x 1.25 has to give that 50 again.
    EXPECT_FLOAT_EQ(ui->reloadButton->GetComponentInChildren<TextLabel>()->fontSize * InterfaceTextScale::kLargeScale,
                    large) << "back to the built size at once";
}
