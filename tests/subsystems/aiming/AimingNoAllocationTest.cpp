// Aiming is per-frame and per-step work: once a charge runs, the drag, the player's aiming, the probe (with its
// rays and its drawn arc) and the opponent's sweep must not touch the heap.
#include <gtest/gtest.h>

#include "support/AllocationCounter.h"
#include "subsystems/aiming/AimingAI.h"
#include "subsystems/aiming/AimingHandler.h"
#include "subsystems/aiming/InputManager.h"
#include "subsystems/aiming/PlayerTrajectory.h"
#include "subsystems/aiming/Projection.h"
#include "subsystems/aiming/SliderHandler.h"
#include "subsystems/aiming/TestTrajectory.h"
#include "subsystems/aiming/Trajectory.h"
#include "subsystems/aiming/TrajectoryController.h"
#include "engine/core/Engine.h"
#include "engine/input/ScriptedInput.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"

namespace {

using engine::GameObject;

// Builds both aiming loops on plain variables. The player's runs from the pointer through the
// drag, the handler and the aim to the probe; the opponent's AI and probe share enemyAim and
// enemyHit. After a warm-up the allocation counter is compared across 100 frames.
TEST(AimingNoAllocationTest, ARunningChargeAllocatesNothingFrameAfterFrame) {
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
    // The layer must match the probe's mask, LayerMask::Of(8), or the arc passes through the
    // ground and the hit checked at the end stays null.
    ground->SetLayer(8);
    ground->transform()->SetPosition({0, 0, 4});
    ground->AddComponent<engine::BoxCollider>()->SetSize({20, 1, 6});

    GameObject* player = scene.CreateGameObject("Player");
    auto* dragInput = player->AddComponent<InputManager>();
    // One variable joins the two components: InputManager writes the drag here and the handler
    // reads it through its own inputDirection.
    dragInput->inputDirection = &drag;
    dragInput->keyDragSpeed = &keyDrag;
    auto* handler = player->AddComponent<AimingHandler>();
    handler->startCharge = &startCharge;
    handler->endCharge = &endCharge;
    handler->cancelCharge = &cancelCharge;
    handler->body = player->transform();
    handler->inputDirection = &drag;
    handler->initialVelocity = &aim;
    handler->aimingSpeed = &speed;
    handler->rotateSpeed = &rotate;
    handler->useTrajectory = true;
    handler->isGamePlayStarted = &started;
    handler->aimingStates = AimingStates::Waiting;

    // The same wiring serves player and opponent: the probe takes the aim through in and reports
    // what its arc meets in target. It keeps the addresses, so the variables have to be alive for
    // as long as frames run.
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

    // The press starts the player's charge in the next tick; the opponent's is started by a direct
    // call, because started has no listener here.
    input.Press({100, 100});
    engine.Tick(1 / 60.f);
    ai->OnGamePlayStarted(true);
    // Warm-up frames: whatever is allocated once when a charge begins is done before the count is
    // taken.
    for (int i = 0; i < 5; ++i) {
        input.MoveTo({100.0f + static_cast<float>(i), 100.0f - static_cast<float>(i)});
        engine.Tick(1 / 60.f);
    }
    const long long before = counting::Allocations();
    for (int i = 0; i < 100; ++i) {
        // The remainders keep the pointer moving within 105 to 111 across and 91 to 95 up, so
        // every counted frame has a fresh drag.
        input.MoveTo({105.0f + static_cast<float>(i % 7), 95.0f - static_cast<float>(i % 5)});
        // The keys and the stick steer the same charge now and then.
        input.SetKey(engine::KeyCode::Right, i % 10 < 3);
        // Over the 100 frames the key is down in 30 and the stick is held in 25, and the frames in
        // between cover letting go.
        input.SetGamepadAxis(engine::GamepadAxis::LeftY, i % 20 < 5 ? 0.8f : 0.0f);
        engine.Tick(1 / 60.f);
    }
    EXPECT_EQ(counting::Allocations() - before, 0);
    // A zero count would prove nothing if the charges had stopped, so these checks show that both
    // were still running and that the player's arc really hit something.
    EXPECT_EQ(handler->aimingStates, AimingStates::Aiming) << "the charge ran all along";
    EXPECT_NE(hit.Value().Get(), nullptr) << "the arc met the ground";
    EXPECT_EQ(ai->_aimingStates, AimingStates::Aiming);
}

// The drawings too: the second probe with its routine and line casts, the fixed arc with its dots, the aimed path
// with its rays, the mirrored obstacles and the tuning panel, frame after frame.
TEST(AimingNoAllocationTest, TheDrawingsAllocateNothingFrameAfterFrame) {
    // The drawing components are wired by hand, with no player: the aim is a fixed (0, 4, 4), and
    // the test itself moves just the obstacle and one slider. The frames therefore repeat the same
    // drawing work, and an allocation in one of the counted frames shows in the difference.
    engine::Engine engine;
    engine::Scene& scene = engine.activeScene();
    Korvane::BoolVariable started{true};
    Korvane::Vector3Variable aim{{0, 4, 4}}, velocity;
    Korvane::ObjectVariable target;
    Korvane::FloatVariable delta{0.1f}, floor{0.2f}, radius{0.1f}, power{3}, material, zDelta;

    GameObject* ground = scene.CreateGameObject("Ground");
    // The box is 1 high around y = -0.5, so its top is at 0, and it reaches from z = -2 to 10,
    // long enough for an arc from height 0.5 to land on it.
    ground->transform()->SetPosition({0, -0.5f, 4});
    ground->AddComponent<engine::BoxCollider>()->SetSize({20, 1, 12});

    GameObject* probeObject = scene.CreateGameObject("Controller");
    probeObject->transform()->SetPosition({0, 0.5f, 0});
    auto* controller = probeObject->AddComponent<TrajectoryController>();
    controller->line = probeObject->AddComponent<engine::LineRenderer>();
    controller->body = probeObject->transform();
    controller->sign = scene.CreateGameObject("Sign")->transform();
    controller->initialVelocity = &aim;
    controller->velocity = &velocity;
    controller->currentTarget = &target;
    controller->isGamePlayStarted = &started;
    controller->yLimit = -2;
    controller->StartTrajectory();

    GameObject* arcObject = scene.CreateGameObject("Arc", scene.CreateGameObject("Anchor")->transform());
    arcObject->AddComponent<engine::LineRenderer>()->useWorldSpace = false;
    auto* arc = arcObject->AddComponent<Trajectory>();
    arc->isTrajectoryVisible = true;
    arc->SetDeltaTransparency(&delta);
    arc->SetMaxTransparency(&floor);
    arc->SetDotRadius(&radius);
    // The dots are built from this template, which allocates, so they have to exist before the
    // count starts and be reused after it.
    arc->dotTemplate = {"Dot", [](GameObject& root) { root.AddComponent<engine::MeshRenderer>(); }};

    GameObject* start = scene.CreateGameObject("Start");
    GameObject* goal = scene.CreateGameObject("Goal");
    goal->transform()->SetPosition({0, 0, 5});
    auto* path = scene.CreateGameObject("Path")->AddComponent<PlayerTrajectory>();
    path->line = path->gameObject()->AddComponent<engine::LineRenderer>();
    path->startPoint = start->transform();
    path->target = goal->transform();
    path->power = &power;
    path->height = 1;

    GameObject* obstacles = scene.CreateGameObject("Obstacles");
    GameObject* mover = scene.CreateGameObject("Mover", obstacles->transform());
    mover->AddComponent<engine::BoxCollider>();
    // Kinematic, so that gravity leaves it alone and its position is just what the loop sets.
    mover->AddComponent<engine::Rigidbody>()->SetIsKinematic(true);
    auto* projection = scene.CreateGameObject("Projection")->AddComponent<Projection>();
    projection->_obstaclesParent = obstacles->transform();

    auto* panel = scene.CreateGameObject("Panel")->AddComponent<SliderHandler>();
    panel->material = &material;
    panel->zDelta = &zDelta;
    panel->materialSlider = scene.CreateGameObject("MaterialSlider")->AddComponent<engine::Slider>();
    panel->zDeltaSlider = scene.CreateGameObject("ZDeltaSlider")->AddComponent<engine::Slider>();
    panel->materialText = scene.CreateGameObject("MaterialText")->AddComponent<engine::TextLabel>();
    panel->zDeltaText = scene.CreateGameObject("ZDeltaText")->AddComponent<engine::TextLabel>();

    for (int i = 0; i < 5; ++i) engine.Tick(1 / 60.f);
    const long long before = counting::Allocations();
    for (int i = 0; i < 100; ++i) {
        mover->transform()->SetPosition({static_cast<float>(i % 5), 0, 0});
        // Switches between 0 and 1 so that the panel has a changed value to handle from one frame
        // to the next.
        panel->materialSlider->SetValue(static_cast<float>(i % 2));
        engine.Tick(1 / 60.f);
    }
    EXPECT_EQ(counting::Allocations() - before, 0);
    EXPECT_EQ(target.Value().Get(), ground) << "the probe's arc met the ground";
    // Still 11 after 105 frames: the dots are reused, not added again with each drawing.
    EXPECT_EQ(arc->dotsGO.size(), 11u);
    EXPECT_GT(path->line->positionCount(), 2);
    // The mirrored copy follows its original: the last frame has i = 99, so both stand at x = 4.
    EXPECT_EQ(projection->simulationScene()->roots()[0]->transform()->position(), mover->transform()->position());
}

}  // namespace
