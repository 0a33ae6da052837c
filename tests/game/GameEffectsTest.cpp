// The injury border hook-up: on the camera it shows for the player's racer while it is caught or after its fall,
// flashes for a step back, and is cleared by each level load and by a win; each level's new player is hooked up.
#include "game/GameEffects.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/ShaderNames.h"
#include "game/assembly/RacerChannels.h"
#include "subsystems/feedback/WarningBorderController.h"

using namespace engine;

namespace {

constexpr float kFlash = 0.5f;  // s
constexpr float kPulse = 1.5f;  // pulses per second

class GameEffectsTest : public ::testing::Test {
protected:
    // The camera is made before the border is added, because AddInjuryBorder puts the controller
    // on it. The size callback reports a fixed 540 by 960 screen. The racer exists when the
    // constructor ends but no level load has been raised, so a test raises onLevelLoaded before it
    // expects the racer's channels to move the border.
    GameEffectsTest() : render(RenderSystem::CreateNull()) {
        GameObject* cam = scene.CreateGameObject("Main Camera");
        cam->SetTag("MainCamera");
        camera = cam->AddComponent<Camera>();
        render->AttachToEngine(engine, [](int& w, int& h) { w = 540, h = 960; });
        InjuryBorderSettings settings;
        settings.flashTime = kFlash;
        settings.timescale = kPulse;
        border = AddInjuryBorder(*camera, {&onLevelLoaded, &OnLevelWin, &opacity, &reduced}, settings);
        channels = NewPlayer();
    }

    // A level's player: the racer's root tagged "Player" with its channels.
    RacerChannels* NewPlayer() {
        GameObject* racer = scene.CreateGameObject("Player");
        racer->SetTag("Player");
        return racer->AddComponent<RacerChannels>();
    }

    // Steps of 0.05 s. The small margin keeps rounding in the summed float t from adding a step:
    // Run(0.6f) makes 12 ticks, with t going from 0 to about 0.55, and could make a 13th if the
    // sum came out just under 0.6.
    void Run(float seconds) {
        for (float t = 0; t < seconds - 1e-4f; t += 0.05f) engine.Tick(0.05f);
    }

    // The opacity the border material was last given.
    float Shown() {
        // The frame comes first so that the material is read after the latest raises have been
        // through a tick. It also moves the clock by 0.05 s, which counts towards a running flash.
        engine.Tick(0.05f);
        return border->Material->GetFloat(ShaderProps::kGlobalOpacity);
    }

    Engine engine;
    Scene& scene = engine.activeScene();
    std::unique_ptr<RenderSystem> render;
    Camera* camera = nullptr;
    Korvane::VoidChannel onLevelLoaded, OnLevelWin;
    Korvane::FloatVariable opacity{0.7f};
    Korvane::BoolVariable reduced{false};  // the player's reduced-motion switch
    WarningBorderController* border = nullptr;
    RacerChannels* channels = nullptr;
};

// One row of the table below. The words in moments are matched by the test's chain of comparisons,
// and a word that is not in the chain does nothing, so a new moment needs a branch there too.
// GoogleTest calls PrintTo to name the row in a failure.
struct BorderCase {
    const char* what;
    std::vector<const char*> moments;  // after a level load, in order
    float shown;                       // the border's opacity afterwards
    friend void PrintTo(const BorderCase& c, std::ostream* os) { *os << c.what; }
};

class BorderMoments : public GameEffectsTest, public ::testing::WithParamInterface<BorderCase> {};

}  // namespace

TEST_F(GameEffectsTest, TheBorderSitsOnTheCameraWithItsMaterialAndStartsOff) {
    EXPECT_EQ(camera->gameObject()->GetComponent<WarningBorderController>(), border);
    ASSERT_NE(border->Material, nullptr);
    EXPECT_EQ(border->Material->shader(), Shaders::kWarningBorder);
    EXPECT_EQ(border->Opacity, &opacity);
    EXPECT_FLOAT_EQ(Shown(), 0);
    EXPECT_EQ(render->stats().passes, 0) << "off, it costs no pass";
}

TEST_P(BorderMoments, TheBorderFollowsThePlayersInjuries) {
    onLevelLoaded.Raise();
    // Copied into a std::string so that == compares the text and not two pointers.
    for (const std::string moment : GetParam().moments) {
        if (moment == "trapped") channels->OnGetTrapped.Raise();
        if (moment == "freed") channels->freeFromTrap.Raise();
        if (moment == "fell") channels->failDown.Raise();
        if (moment == "back") channels->OnNegativeTeleport.Raise();
        if (moment == "win") OnLevelWin.Raise();
        if (moment == "load") onLevelLoaded.Raise();
        // 0.6 s, which is past the 0.5 s flash. Half a flash is 0.25 s, and the tick inside
        // Shown() makes that 0.3 s, still within it.
        if (moment == "flash passes") Run(kFlash + 0.1f);
        if (moment == "half a flash") Run(kFlash * 0.5f);
        if (moment == "reduce motion") reduced.SetValue(true);
    }
    EXPECT_FLOAT_EQ(Shown(), GetParam().shown);
}

// A lit border shows 0.7, the value of the opacity variable. In reducingMotionEndsAFlashAtOnce a
// single tick of 0.05 s follows the switch, far less than the flash time, so the 0 has to come
// from the switch. The what strings become part of the test names, so they have to be unique and
// made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    GameEffects, BorderMoments,
    ::testing::Values(BorderCase{"caught", {"trapped"}, 0.7f},
                      BorderCase{"freed", {"trapped", "freed"}, 0},
                      BorderCase{"fallenStaysOn", {"fell", "flash passes", "flash passes"}, 0.7f},
                      BorderCase{"fallenUntilTheNextLevel", {"fell", "load"}, 0},
                      BorderCase{"stepBackFlashes", {"back", "half a flash"}, 0.7f},
                      BorderCase{"stepBackFlashEnds", {"back", "flash passes"}, 0},
                      BorderCase{"caughtDuringAFlashStaysOn", {"back", "trapped", "flash passes"}, 0.7f},
                      BorderCase{"aFlashWhileCaughtChangesNothing", {"trapped", "back", "flash passes"}, 0.7f},
                      BorderCase{"aWinClears", {"trapped", "win"}, 0},
                      BorderCase{"reducedMotionFlashesNothing", {"reduce motion", "back", "half a flash"}, 0},
                      BorderCase{"reducingMotionEndsAFlashAtOnce", {"back", "reduce motion"}, 0},
                      BorderCase{"reducedMotionStillShowsTheTrap", {"reduce motion", "trapped"}, 0.7f}),
    [](const auto& caseInfo) { return std::string(caseInfo.param.what); });

TEST_F(GameEffectsTest, EachLevelsNewPlayerIsHookedUpOnce) {
    onLevelLoaded.Raise();
    onLevelLoaded.Raise();  // the same racer again: one listener only
    EXPECT_EQ(channels->OnGetTrapped.ListenerCount(), 1);

    // The old racer goes first, so that one object is tagged Player at the next load. After this
    // the channels member belongs to a destroyed object and the test works through next.
    DestroyImmediate(channels->gameObject());
    RacerChannels* next = NewPlayer();
    onLevelLoaded.Raise();
    next->OnGetTrapped.Raise();
    EXPECT_FLOAT_EQ(Shown(), 0.7f);
}

TEST_F(GameEffectsTest, WithReducedMotionTheBorderHoldsStillAndPulsesAgainWhenTheSwitchIsOff) {
    onLevelLoaded.Raise();
    channels->OnGetTrapped.Raise();
    auto pulse = [&] {
        engine.Tick(0.05f);
        return border->Material->GetFloat(ShaderProps::kTimescale);
    };
    EXPECT_FLOAT_EQ(pulse(), kPulse);
    reduced.SetValue(true);
    EXPECT_FLOAT_EQ(pulse(), 0) << "a still border: the shader's pulse stands at its middle";
    EXPECT_FLOAT_EQ(Shown(), 0.7f);
    reduced.SetValue(false);
    EXPECT_FLOAT_EQ(pulse(), kPulse);
}
