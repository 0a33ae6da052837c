// The ready cue: shown exactly while the player's aiming would take a press, breathing in size.
#include "subsystems/aiming/AimReadyCue.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/input/ScriptedInput.h"

namespace {

// Walks one handler through ready, charging, in the air, ready, trapped and disabled. The cue is
// never told of a change; it follows the handler's state, so a frame is run after each step before
// the ring is checked.
TEST(AimReadyCue, ShowsItsCueExactlyWhileAPressWouldStartACharge) {
    engine::Engine engine;
    engine::ScriptedInput input;
    input.Install();
    Korvane::BoolVariable started{true};
    Korvane::Vector3Variable aim;
    engine::Scene& scene = engine.activeScene();
    auto* handler = scene.CreateGameObject("Aiming")->AddComponent<AimingHandler>();
    handler->isGamePlayStarted = &started;
    handler->initialVelocity = &aim;
    handler->useTrajectory = true;
    handler->aimingStates = AimingStates::Waiting;
    engine::GameObject* ring = scene.CreateGameObject("Ring");
    auto* cue = scene.CreateGameObject("Cue")->AddComponent<AimReadyCue>();
    cue->aiming = handler;
    cue->cue = ring;
    auto frame = [&] { engine.Tick(1 / 60.f); };

    frame();
    EXPECT_TRUE(ring->activeSelf()) << "ready on the start";
    // The limits start the wrong way round, so the first sampled scale replaces both.
    float biggest = 0, smallest = 10;
    for (int i = 0; i < 60; ++i) {
        frame();
        biggest = std::max(biggest, ring->transform()->localScale().x);
        smallest = std::min(smallest, ring->transform()->localScale().x);
    }
    // The scale is sampled once per frame over one second and may miss the exact peaks, so four
    // fifths of the pulse share is enough.
    EXPECT_GT(biggest - smallest, AimReadyCue::kPulseShare * 0.8f) << "it breathes";

    input.Press({10, 10});
    frame();
    EXPECT_FALSE(ring->activeSelf()) << "charging";
    // Letting go ends the charge but does not make the handler ready again; that takes
    // OnPlayerStopped.
    input.Release();
    frame();
    EXPECT_FALSE(ring->activeSelf()) << "in the air";
    handler->OnPlayerStopped();
    frame();
    EXPECT_TRUE(ring->activeSelf()) << "ready again";
    handler->OnTrapped();
    frame();
    EXPECT_FALSE(ring->activeSelf()) << "held in a trap";
    // OnPlayerStopped brought the ring back earlier. Calling it after disabling the handler shows
    // that the disabled handler, not the trap before it, keeps the ring hidden.
    handler->SetEnabled(false);
    handler->OnPlayerStopped();
    frame();
    EXPECT_FALSE(ring->activeSelf()) << "an autopilot aims: nobody is waited for";
}

}  // namespace
