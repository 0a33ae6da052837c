/*
 * Gives a racer its aiming: a probe that traces the arc, a launcher on the hips, and either drag
 * input or an AI to choose the aim. These components are joined by shared variables in RacerAim
 * rather than by calls, so a writer and its reader must be given the same address. AddRacerAiming
 * fills the tuned speeds first, then adds the launcher and the probe, and last the player's or the
 * opponent's part. RacerChannels must already be on the root, as its charge moments start and stop
 * the probe.
 */
#include "game/assembly/RacerAim.h"

#include <memory>

#include "engine/core/Scene.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/ShaderNames.h"
#include "game/assembly/ArcSight.h"
#include "game/assembly/Racer.h"
#include "game/assembly/RacerBody.h"
#include "game/assembly/RacerChannels.h"
#include "game/assembly/ReadyRing.h"
#include "game/level/LevelLayers.h"
#include "subsystems/aiming/AimingAI.h"
#include "subsystems/aiming/AimingHandler.h"
#include "subsystems/aiming/InputManager.h"
#include "subsystems/aiming/Projectile.h"
#include "subsystems/aiming/TestTrajectory.h"

namespace {
using engine::GameObject;

TestTrajectory* AddProbe(GameObject& body, const RacerAssets& a, RacerAim& aim, bool isPlayer) {
    // A child of the movable body, so the arc starts from the body and turns with it.
    GameObject* go = body.scene().CreateGameObject(RacerNames::kTrajectory, body.transform());
    // Just under the feet, facing the racer's way: the arc is probed only above its start, so the tiles and ground
    // a racer can land on must lie above it.
    go->transform()->SetLocalPosition({0, -(kHipsAboveSoles + a.aiming.probeDepth), 0});
    auto* line = go->AddComponent<engine::LineRenderer>();
    // Each probe has its own line material, so a change to one racer's arc does not show on
    // another's.
    auto material = std::make_shared<engine::Material>(engine::Shaders::kLine, "Trajectory");
    line->SetSharedMaterial(material);
    line->startColor = engine::Color{1, 1, 1, 0.9f};
    line->endColor = engine::Color{1, 1, 1, 0.2f};
    line->SetEnabled(isPlayer);  // the opponents' arcs steer them but are not shown

    auto* probe = go->AddComponent<TestTrajectory>();
    // Two stages share a field name. The probe's initialVelocity is launchVelocity, which the
    // launcher also holds, while its input is aimVector, the variable that AimingHandler and
    // AimingAI know as their initialVelocity. The probe reads aimVector for the player too, in
    // spite of the name aiInput.
    probe->initialVelocity = &aim.launchVelocity;
    probe->aiInput = &aim.aimVector;
    probe->currentTargetObject = &aim.hitObject;
    probe->lineRenderer = line;
    probe->layer = kProbeLayerMask;  // the finish and targets count as landings the opponents aim for
    probe->isGamePlayStarted = a.isGamePlayStarted;
    probe->amount = a.aiming.probeSamples;
    if (isPlayer) AddArcSight(*go, *probe, *line);
    return probe;
}

void AddPlayerAiming(GameObject& root, GameObject& body, const RacerAssets& a, RacerAim& aim,
                     RacerChannels& channels) {
    // InputManager and AimingHandler must get the same variable. The game's shared drag is
    // preferred, and the racer's own stands in when that is null.
    Korvane::Vector2Variable* drag = a.inputDirection ? a.inputDirection : &aim.drag;
    auto* input = root.AddComponent<InputManager>();
    input->inputDirection = drag;
    input->keyDragSpeed = &aim.keyDragSpeed;

    auto* handler = root.AddComponent<AimingHandler>();
    handler->startCharge = &channels.startCharge;
    handler->endCharge = &channels.endCharge;
    handler->cancelCharge = &channels.cancelCharge;
    handler->body = body.transform();
    handler->inputDirection = drag;
    handler->initialVelocity = &aim.aimVector;
    handler->aimingSpeed = &aim.aimingSpeed;
    handler->rotateSpeed = &aim.rotateSpeed;
    handler->useTrajectory = true;
    handler->isGamePlayStarted = a.isGamePlayStarted;
    handler->aimingStates = AimingStates::Waiting;
    handler->aimReady = a.aimReady;
    handler->pressRefused = a.pressRefused;
    channels.playerStopped.AddListener(handler, &AimingHandler::OnPlayerStopped);
    channels.OnGetTrapped.AddListener(handler, &AimingHandler::OnTrapped);
    if (a.isGamePlayStarted) a.isGamePlayStarted->AddListener(handler, &AimingHandler::OnGamePlayStarted);
    // The hand that asked for the press goes as the charge starts.
    if (Korvane::VoidChannel* hide = a.hideTutorial)
        channels.startCharge.AddListener(handler, [hide] { hide->Raise(); });
    AddReadyRing(root, body, *handler);
}

void AddOpponentAiming(GameObject& root, const RacerAssets& a, RacerAim& aim, RacerChannels& channels) {
    auto* ai = root.AddComponent<AimingAI>();
    ai->startCharge = &channels.startCharge;
    ai->endCharge = &channels.endCharge;
    ai->initialVelocity = &aim.aimVector;
    // Two variables with close names are used here: this one is enemyAimingSpeed, while the field
    // enemyAimSpeed below gets the other. Swapping them would compile without complaint.
    ai->aimingSpeed = &aim.enemyAimingSpeed;
    // The feedback path: the object the probe's arc would hit, held in the same variable the probe
    // was given.
    ai->currentObject = &aim.hitObject;
    // Only an unset override falls back to the tuning. An override of 0 is a set value and is
    // kept.
    ai->enemySmartPercentage = a.opponentSmartPercentage.value_or(a.aiming.enemySmartPercentage);
    ai->isGamePlayStarted = a.isGamePlayStarted;
    ai->enemyDelayAfterStop = &aim.enemyDelayAfterStop;
    ai->enemyAimSpeed = &aim.enemyAimSpeed;
    ai->maxZ = a.aiming.maxZ;
    ai->sweepEndFrames = a.aiming.sweepEndFrames;
    ai->safePower = a.aiming.safePower;
    channels.playerStopped.AddListener(ai, &AimingAI::OnPlayerStop);
    channels.onPlayerReachedEnd.AddListener(ai, &AimingAI::OnReachedEnd);
    if (a.isGamePlayStarted) a.isGamePlayStarted->AddListener(ai, &AimingAI::OnGamePlayStarted);
}
}  // namespace

void AddRacerAiming(GameObject& root, GameObject& body, GameObject& hips, float bodyLaunchFactor, const RacerAssets& a,
                    bool isPlayer) {
    auto* aim = root.AddComponent<RacerAim>();
    // Tuned values are copied into the racer's variables at build time, so a later change to the
    // assets' record does not reach a racer that already exists.
    aim->aimingSpeed.SetValue(a.aiming.aimingSpeed);
    aim->rotateSpeed.SetValue(a.aiming.rotateSpeed);
    aim->keyDragSpeed.SetValue(a.aiming.keyDragSpeed);
    aim->enemyAimSpeed.SetValue(a.aiming.enemyAimSpeed);
    aim->enemyAimingSpeed.SetValue(a.aiming.enemyAimingSpeed);
    // The delay override is for opponents only. The player's racer takes the tuned value, but gets
    // no AimingAI to use it.
    aim->enemyDelayAfterStop.SetValue(isPlayer ? a.aiming.enemyDelayAfterStop
                                               : a.opponentDelayAfterStop.value_or(a.aiming.enemyDelayAfterStop));
    auto* channels = root.GetComponent<RacerChannels>();

    auto* projectile = hips.AddComponent<Projectile>();
    projectile->initialVelocity = &aim->launchVelocity;
    // The two factors multiply: a tuned 2 with a body factor of 1.5 launches with 3.
    projectile->multiplayer = a.aiming.multiplayer * bodyLaunchFactor;

    TestTrajectory* probe = AddProbe(body, a, *aim, isPlayer);
    channels->startCharge.AddListener(probe, &TestTrajectory::StartTrajectory);
    channels->endCharge.AddListener(probe, &TestTrajectory::FinishTrajectory);
    // A cancelled charge ends the arc just as a launch does; without this the probe would get no
    // finish call after a cancel.
    channels->cancelCharge.AddListener(probe, &TestTrajectory::FinishTrajectory);

    if (isPlayer)
        AddPlayerAiming(root, body, a, *aim, *channels);
    else
        AddOpponentAiming(root, a, *aim, *channels);
}
