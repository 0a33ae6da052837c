// Aiming is per-frame and per-step work: once a charge runs, the drag, the player's aiming, the probe (with its
// rays and its drawn arc) and the opponent's sweep must not touch the heap.
#include <gtest/gtest.h>

#include "../../bench/support/AllocationCounter.h"
#include "aiming/AimingAI.h"
#include "aiming/AimingHandler.h"
#include "aiming/InputManager.h"
#include "aiming/TestTrajectory.h"
#include "engine/core/Engine.h"
#include "engine/input/ScriptedInput.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/LineRenderer.h"

namespace {

using engine::GameObject;

// Sets up a player and an opponent that both aim, lets the charge run for a few frames, and then
// counts heap allocations over 100 further frames.
TEST(AimingNoAllocationTest, aRunningChargeAllocatesNothingFrameAfterFrame) {
    engine::Engine engine;
    engine::Scene& scene = engine.activeScene();
    engine::ScriptedInput input;
    input.Install();
    Korvane::BoolVariable started{true};
    Korvane::Vector2Variable drag;
    Korvane::Vector3Variable aim, launch, enemyAim, enemyLaunch;
    Korvane::ObjectVariable hit, enemyHit;
    Korvane::FloatVariable speed{1.0f}, rotate{10.0f}, enemyStep{0.01f}, keyDrag{0.3f};
    Korvane::VoidChannel startCharge, endCharge, cancelCharge;

    GameObject* ground = scene.CreateGameObject("Ground");
    // The same layer the probes get in their mask below; on another layer the arc would pass the
    // ground by.
    ground->SetLayer(8);
    ground->transform()->SetPosition({0, 0, 4});
    // Centred on the object at z 4, the box spans z from 1 to 7.
    ground->AddComponent<engine::BoxCollider>()->SetSize({20, 1, 6});

    GameObject* player = scene.CreateGameObject("Player");
    auto* dragInput = player->AddComponent<InputManager>();
    dragInput->inputDirection = &drag;
    dragInput->keyDragSpeed = &keyDrag;
    auto* handler = player->AddComponent<AimingHandler>();
    handler->startCharge = &startCharge;
    handler->endCharge = &endCharge;
    handler->cancelCharge = &cancelCharge;
    handler->body = player->transform();
    // The input component and the handler share this variable, which is their only link here.
    handler->inputDirection = &drag;
    handler->initialVelocity = &aim;
    handler->aimingSpeed = &speed;
    handler->rotateSpeed = &rotate;
    handler->useTrajectory = true;
    handler->isGamePlayStarted = &started;
    handler->aimingStates = AimingStates::Waiting;

    // Builds a probe below its owner: it takes the aim from one variable, and has others for the
    // launch velocity and the object met.
    auto addProbe = [&](GameObject& owner, Korvane::Vector3Variable& in, Korvane::Vector3Variable& out,
                        Korvane::ObjectVariable& target) {
        GameObject* go = scene.CreateGameObject("Trajectory", owner.transform());
        go->transform()->SetLocalPosition({0, -0.3f, 0});
        auto* line = go->AddComponent<engine::LineRenderer>();
        auto* probe = go->AddComponent<TestTrajectory>();
        probe->lineRenderer = line;
        probe->aiInput = &in;
        probe->initialVelocity = &out;
        probe->currentTargetObject = &target;
        probe->layer = engine::LayerMask::Of(8);
        probe->isGamePlayStarted = &started;
        probe->amount = 40;
        // Started before the warm-up, so that what it sets up falls outside the count.
        probe->StartTrajectory();
    };
    addProbe(*player, aim, launch, hit);

    GameObject* enemy = scene.CreateGameObject("Enemy");
    auto* ai = enemy->AddComponent<AimingAI>();
    ai->initialVelocity = &enemyAim;
    ai->currentObject = &enemyHit;
    ai->aimingSpeed = &speed;
    ai->enemyAimSpeed = &enemyStep;
    ai->isGamePlayStarted = &started;
    addProbe(*enemy, enemyAim, enemyLaunch, enemyHit);

    // Pressed before the first tick, so that this frame already sees the pointer down.
    input.Press({100, 100});
    engine.Tick(1 / 60.f);
    ai->OnGamePlayStarted(true);
    // Five frames of warm-up: memory taken once, on first use, should not count against the
    // running charge.
    for (int i = 0; i < 5; ++i) {
        input.MoveTo({100.0f + static_cast<float>(i), 100.0f - static_cast<float>(i)});
        engine.Tick(1 / 60.f);
    }
    const long long before = bench::Allocations();
    for (int i = 0; i < 100; ++i) {
        // The pointer stays within x 105 to 111 and y 91 to 95, and its path repeats after 35
        // frames.
        input.MoveTo({105.0f + static_cast<float>(i % 7), 95.0f - static_cast<float>(i % 5)});
        // The keys and the stick steer the same charge now and then.
        input.SetKey(engine::KeyCode::Right, i % 10 < 3);
        // In 100 frames the key is held for 30 and the stick pushed for 25, with 15 frames where
        // both act together.
        input.SetGamepadAxis(engine::GamepadAxis::LeftY, i % 20 < 5 ? 0.8f : 0.0f);
        engine.Tick(1 / 60.f);
    }
    EXPECT_EQ(bench::Allocations() - before, 0);
    // An idle charge would allocate nothing either, so the states and the hit prove that the
    // counted work really took place.
    EXPECT_EQ(handler->aimingStates, AimingStates::Aiming) << "the charge ran all along";
    EXPECT_NE(hit.Value().Get(), nullptr) << "the arc met the ground";
    EXPECT_EQ(ai->_aimingStates, AimingStates::Aiming);
}

}  // namespace
