#include "game/SimulateAutopilot.h"

#include "engine/core/GameObject.h"
#include "engine/input/ScriptedInput.h"
#include "game/assembly/RacerAim.h"
#include "game/assembly/RacerChannels.h"
#include "subsystems/aiming/AimingAI.h"
#include "subsystems/aiming/AimingHandler.h"
#include "subsystems/aiming/InputManager.h"
#include "subsystems/race/rules/TapHandler.h"

namespace {
// Every charge aims for a good landing: the autopilot shows what a careful player gets out of a level.
constexpr float kAutopilotSmartPercentage = 100.0f;
// One frame pressed, then this many frames up: a tap every 0.1 s, well inside the trap's allowed gap.
constexpr int kIdleFramesBetweenTaps = 4;
}  // namespace

engine::GameObject* AttachAutopilot(engine::GameObject& level, Korvane::BoolVariable* isGamePlayStarted) {
    // Only the player's racer aims from the pointer.
    auto* handler = level.GetComponentInChildren<AimingHandler>();
    if (!handler) return nullptr;
    engine::GameObject& racer = *handler->gameObject();
    auto* aim = racer.GetComponent<RacerAim>();
    auto* channels = racer.GetComponent<RacerChannels>();
    if (!aim || !channels) return nullptr;

    // The finger's taps must not start charges of their own nor stir the drag.
    handler->SetEnabled(false);
    if (auto* input = racer.GetComponent<InputManager>()) input->SetEnabled(false);

    auto* ai = racer.AddComponent<AimingAI>();
    ai->startCharge = &channels->startCharge;
    ai->endCharge = &channels->endCharge;
    ai->initialVelocity = &aim->aimVector;
    ai->aimingSpeed = &aim->enemyAimingSpeed;
    ai->currentObject = &aim->hitObject;
    ai->enemySmartPercentage = kAutopilotSmartPercentage;
    ai->isGamePlayStarted = isGamePlayStarted;
    ai->enemyDelayAfterStop = &aim->enemyDelayAfterStop;
    ai->enemyAimSpeed = &aim->enemyAimSpeed;
    ai->maxZ = AimingHandler::kMaxPower;  // the player's own power range
    channels->playerStopped.AddListener(ai, &AimingAI::OnPlayerStop);
    channels->onPlayerReachedEnd.AddListener(ai, &AimingAI::OnReachedEnd);
    if (isGamePlayStarted) isGamePlayStarted->AddListener(ai, &AimingAI::OnGamePlayStarted);
    return &racer;
}

void TapWhileTrapped(const engine::GameObject* racer, engine::ScriptedInput& input) {
    if (!racer || input.queuedFrames() > 0) return;
    const auto* tap = racer->GetComponent<TapHandler>();
    if (!tap || !tap->tapping()) return;
    input.QueueTap(kAutopilotTapPoint, 1);
    input.QueueIdleFrames(kIdleFramesBetweenTaps);
}
