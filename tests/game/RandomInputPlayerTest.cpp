// The soak's random finger: where it presses, that a seed repeats it, and that in the real game it races, not pauses.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/settings/Settings.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/GameInterface.h"
#include "game/GameScene.h"
#include "game/RandomInputPlayer.h"
#include "game/SimulateTestSupport.h"

namespace {

constexpr engine::Vector2 kScreen{540, 960};

// Where a gesture puts the finger down or lifts it.
std::vector<engine::Vector2> PressPoints(const RandomGesture& g) {
    switch (g.kind) {
        case RandomGesture::Kind::Pause: return {};
        case RandomGesture::Kind::Drag: return {g.from, g.to};
        case RandomGesture::Kind::Tap:
        case RandomGesture::Kind::TapBurst: return {g.from};
    }
    return {};
}

std::vector<RandomGesture> Gestures(uint32_t seed, int count, const std::vector<engine::Rect>& keepOut = {}) {
    RandomInputPlayer player(seed, kScreen, keepOut);
    std::vector<RandomGesture> gestures;
    for (int i = 0; i < count; ++i) gestures.push_back(player.Next());
    return gestures;
}

}  // namespace

TEST(RandomInputPlayerTest, NoPressOrReleaseLandsOnAButtonNorOffTheScreen) {
    // The pause button's corner, and a wide button across the middle.
    const std::vector<engine::Rect> buttons = {{450, 870, 70, 70}, {100, 400, 340, 120}};
    int presses = 0;
    for (const RandomGesture& g : Gestures(7, 5000, buttons))
        for (const engine::Vector2 point : PressPoints(g)) {
            ++presses;
            for (const engine::Rect& button : buttons) EXPECT_FALSE(button.Contains(point)) << point.x << ", " << point.y;
            EXPECT_TRUE((engine::Rect{0, 0, kScreen.x, kScreen.y}.Contains(point))) << point.x << ", " << point.y;
        }
    EXPECT_GT(presses, 3000);  // the finger works, it does not only rest
}

TEST(RandomInputPlayerTest, ASeedRepeatsItsGesturesAndAnotherSeedMakesOthers) {
    const std::vector<RandomGesture> first = Gestures(11, 300);
    EXPECT_EQ(first, Gestures(11, 300));
    EXPECT_NE(first, Gestures(12, 300));
    // Every kind of gesture comes up.
    for (RandomGesture::Kind kind : {RandomGesture::Kind::Pause, RandomGesture::Kind::Tap, RandomGesture::Kind::Drag,
                                     RandomGesture::Kind::TapBurst})
        EXPECT_TRUE(std::any_of(first.begin(), first.end(), [kind](const RandomGesture& g) { return g.kind == kind; }));
}

TEST(RandomInputPlayerTest, InTheRealGameTheFingerRacesAndNeverOpensThePausePanel) {
    QuietLog quiet;
    RaceWatch watch;
    SimulatedLevel race(1, 21);
    std::unique_ptr<RandomInputPlayer> player;
    int pauses = 0;
    ASSERT_TRUE(RunWatched(
        race, watch, 1800,
        [&](engine::GameObject&) {
            GameInterface& ui = *race.game().interface();
            ui.onOpenPanel->AddListener([&pauses] { ++pauses; });
            const std::vector<engine::Rect> buttons = ButtonRects(race.app().engine().activeScene());
            // The pause button is among the places the finger keeps off.
            const engine::Rect pause = ui.pauseButtonClick->GetComponent<engine::RectTransform>()->GetScreenRect();
            EXPECT_NE(std::find(buttons.begin(), buttons.end(), pause), buttons.end());
            player = std::make_unique<RandomInputPlayer>(21, kScreen, buttons);
        },
        [&] {
            if (player) player->Play(race.app().input());
        }));
    EXPECT_EQ(pauses, 0);
    EXPECT_GT(player->drags() + player->taps(), 20);
    EXPECT_GE(watch.playerLaunches(), 1);
    engine::Settings::Uninstall();
}
