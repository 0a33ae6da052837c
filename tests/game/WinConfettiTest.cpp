// The confetti of a won level: it showers the winner's spot from the win until the next level loads.
#include "game/WinConfetti.h"

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/render/ParticleSystem.h"

namespace {

using engine::Vector3;

// Runs on a bare engine with two channels and no game, so the win and the level load are raised by
// hand.
TEST(WinConfetti, AWinShowersTheWinnersSpotUntilTheNextLevelLoads) {
    engine::Engine engine;
    engine::Scene& scene = engine.activeScene();
    Korvane::VoidChannel onLevelLoaded, OnLevelWin;
    const WinConfetti confetti = AddWinConfetti(scene, {&onLevelLoaded, &OnLevelWin});
    // Adds up the live pieces over the particle systems, since the confetti is split among
    // several.
    auto pieces = [&] {
        int n = 0;
        for (const engine::ParticleSystem* p : confetti.colours) n += p->particleCount();
        return n;
    };
    engine::GameObject* spot = scene.CreateGameObject("ChairPoint");
    spot->SetTag("ChairPoint");
    spot->transform()->SetPosition({2, 0, 30});
    // Thirty ticks of a thirtieth of a second are one second. The later run of 90 adds three more,
    // to show that the shower is not a single burst.
    for (int i = 0; i < 30; ++i) engine.Tick(1 / 30.f);
    EXPECT_EQ(pieces(), 0) << "nothing before a win";

    OnLevelWin.Raise();
    for (int i = 0; i < 30; ++i) engine.Tick(1 / 30.f);
    EXPECT_GT(pieces(), 40);
    const Vector3 at = confetti.root->transform()->position();
    EXPECT_NEAR(at.x, 2, 1e-4f);
    EXPECT_NEAR(at.z, 30, 1e-4f);
    EXPECT_GT(at.y, 0) << "over the spot";
    for (int i = 0; i < 90; ++i) engine.Tick(1 / 30.f);
    EXPECT_GT(pieces(), 40) << "it keeps showering while the win is shown";

    onLevelLoaded.Raise();
    // Checked before any tick, so the pieces must vanish within the raise itself and not fade out.
    EXPECT_EQ(pieces(), 0);
    for (int i = 0; i < 30; ++i) engine.Tick(1 / 30.f);
    EXPECT_EQ(pieces(), 0) << "and stops for the next level";
}

}  // namespace
