/*
 * Works out a racer's current step by asking its components a chain of questions, where the first
 * match wins, so the order of the tests is part of the result. DescribeRacer settles the lasting
 * states first (finished, fallen, trapped, play off), then goes by the aiming state; once a charge
 * has ended, AfterLaunch looks at the ragdoll, tweens and pending timers to place the racer
 * between launch and next turn. The remaining functions name what lies under the racer, and the
 * same object text serves the aiming details.
 */
#include "game/RacerActivity.h"

#include <cstdio>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/tween/Tween.h"
#include "subsystems/aiming/AimingAI.h"
#include "subsystems/aiming/AimingHandler.h"
#include "subsystems/race/rules/EnemyTrapManager.h"
#include "subsystems/race/rules/PlayerManager.h"
#include "subsystems/race/rules/PlayerSensor.h"
#include "subsystems/race/rules/TapHandler.h"
#include "subsystems/racer/RagdollManager.h"

namespace {

// The landing rule's own ray: straight down from the body, this far.
constexpr float kStandingRayLength = 5.0f;  // m
// Hips below this height have left the track for good, whether or not the fall has been noticed.
constexpr float kFallHeight = -1.0f;  // m

// The timers of the landing rule that end a move after a teleport and after a trap opens.
constexpr const char* kRuleAfterTeleport = "PlayerStopped";
constexpr const char* kRuleAfterTrap = "InvokePlayerStoppedAfterFreeTrap";
// The opponent's pause between coming to rest and its next charge.
constexpr const char* kNextCharge = "StartCharge";
// The ragdoll's second between standing up and handing over to the landing rule.
constexpr const char* kHandOver = "WaitUntilStand";

std::string Power(float power) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", static_cast<double>(power));
    return text;
}

// The way back is tested first, so a racer that has just turned at the top is not reported as
// being at full power. With maxZ 7.0, a power of 7.0 on the way up gives AimingAtFullPower, and
// 6.5 gives Aiming.
RacerDoing OpponentAiming(const AimingAI& ai) {
    const std::string hits = ", its arc hits " + ObjectText(ai.currentObject.Value().Get());
    const std::string power = Power(ai.power());
    if (ai.sweepingBack()) return {RacerActivity::Aiming, "sweeping back from full power, at " + power + hits};
    if (ai.power() >= ai.maxZ) return {RacerActivity::AimingAtFullPower, "sweeping at full power " + power + hits};
    return {RacerActivity::Aiming, "sweeping up, at power " + power + hits};
}

// The racer has launched (its aiming is at the end of a charge): where it is on the way to its next turn.
RacerDoing AfterLaunch(const engine::GameObject& racer, const AimingAI* ai, int launches) {
    const auto* ragdoll = racer.GetComponent<RagdollManager>();
    const auto* rule = racer.GetComponent<PlayerManager>();
    // From here the tests ask for something that is still pending; only when none is found do the
    // launch counts decide.
    if (ragdoll && ragdoll->waitingForStop()) return {RacerActivity::WaitingForRest, "landed, waiting to be still"};
    // Timers are asked for by name as text. If a constant no longer matched the name its timer
    // runs under, the compiler would not notice and the racer would drop through to a later, wrong
    // answer.
    if (ragdoll && ragdoll->IsInvoking(kHandOver))
        return {RacerActivity::StandingUp, "standing up before its landing rule"};
    if (rule && engine::Tween::IsTweening(rule->body.Get()))
        return {RacerActivity::Moving, "carried along a turn or a teleport"};
    if (rule && (rule->IsInvoking(kRuleAfterTeleport) || rule->IsInvoking(kRuleAfterTrap)))
        return {RacerActivity::RuleDue, "its landing rule runs again shortly"};
    if (ai && ai->IsInvoking(kNextCharge)) return {RacerActivity::Resting, "resting before its next charge"};
    // Each launch should be matched by one hand-over to the landing rule. With 3 launches and 2
    // hand-overs the third flight is still open; with 3 and 3 the landing was dealt with, and as
    // nothing is pending either, the racer is stuck. The caller's count therefore has to include
    // each launch since the race began.
    if (ragdoll && ragdoll->handOverCount() < launches)
        return {RacerActivity::InFlight, "launched, no landing yet"};
    return {RacerActivity::TurnNeverCame, "its landing was handed over, but its next turn never came"};
}

}  // namespace

const char* ActivityWord(RacerActivity activity) {
    switch (activity) {
        case RacerActivity::Finished: return "finished";
        case RacerActivity::Fallen: return "fallen";
        case RacerActivity::Trapped: return "trapped";
        case RacerActivity::WaitingForStart: return "waiting for start";
        case RacerActivity::WaitingForDrag: return "waiting for drag";
        case RacerActivity::StartingCharge: return "starting charge";
        case RacerActivity::Aiming: return "aiming";
        case RacerActivity::AimingAtFullPower: return "aiming at full power";
        case RacerActivity::InFlight: return "in flight";
        case RacerActivity::WaitingForRest: return "waiting for rest";
        case RacerActivity::StandingUp: return "standing up";
        case RacerActivity::Moving: return "moving";
        case RacerActivity::RuleDue: return "rule due";
        case RacerActivity::Resting: return "resting";
        case RacerActivity::TurnNeverCame: return "turn never came";
    }
    // Reached only by a value outside the enumerators. The switch has no default, so a compiler
    // can warn when a new activity lacks its word.
    return "waiting for start";
}

RacerDoing DescribeRacer(const engine::GameObject& racer, int launches) {
    const auto* ragdoll = racer.GetComponent<RagdollManager>();
    const auto* sensor = racer.GetComponentInChildren<PlayerSensor>(true);
    const auto* ai = racer.GetComponent<AimingAI>();
    if (ai && !ai->enabled()) ai = nullptr;  // a switched-off AI does not aim
    // Comes before the fall and play tests, so a racer that finished stays finished even if its
    // body is later switched off or play stops.
    if ((sensor && sensor->hasReachedEnd()) || (ragdoll && ragdoll->hasWon()) || (ai && ai->reachedEnd))
        return {RacerActivity::Finished, "finished"};
    const auto* rule = racer.GetComponent<PlayerManager>();
    const engine::Transform* body = ragdoll ? ragdoll->root.Get() : nullptr;
    // Two signs of a fall: the body already switched off, or the hips below -1 m while the body is
    // still active. The second catches a racer that would otherwise be reported as in flight for
    // as long as it drops.
    if (body && !body->gameObject()->activeSelf()) return {RacerActivity::Fallen, "fallen off the track"};
    const engine::Transform* hips = rule ? rule->hip.Get() : nullptr;
    if (hips && hips->position().y < kFallHeight)
        return {RacerActivity::Fallen, "off the track below it, its fall not noticed"};
    // Traps are tested before the play switch, so a racer held while play is off still reads as
    // trapped. The player's is held by TapHandler, an opponent's by EnemyTrapManager.
    if (const auto* tap = racer.GetComponent<TapHandler>(); tap && tap->tapping())
        return {RacerActivity::Trapped, "trapped, waiting for quick taps"};
    if (const auto* trap = racer.GetComponent<EnemyTrapManager>(); trap && trap->trapped())
        return {RacerActivity::Trapped, "trapped, waiting for its release"};
    // A missing rule or an unset switch counts as play being off.
    if (!rule || !rule->isGamePlayStarted || !rule->isGamePlayStarted->Value())
        return {RacerActivity::WaitingForStart, "idle, play is off (not started yet, or stopped by a fall)"};

    const auto* handler = racer.GetComponent<AimingHandler>();
    // An enabled AI takes precedence over a finger handler on the same racer. With neither, the
    // state falls back to Waiting.
    const AimingStates state = ai ? ai->_aimingStates : handler ? handler->aimingStates : AimingStates::Waiting;
    switch (state) {
        case AimingStates::Waiting:
            // Only a racer steered by a handler alone can wait for a drag; an AI, or a racer with
            // nothing to aim it, waits for a charge instead.
            if (ai || !handler) return {RacerActivity::WaitingForStart, "waiting for its first charge"};
            return {RacerActivity::WaitingForDrag, "ready, waiting for a drag"};
        case AimingStates::StartCharge: return {RacerActivity::StartingCharge, "starting a charge"};
        case AimingStates::Aiming:
            if (ai) return OpponentAiming(*ai);
            // The handler cannot be null here: without an AI, the Aiming state can only have come
            // from it.
            return {RacerActivity::Aiming, "aiming with the finger down, at power " + Power(handler->angleY())};
        case AimingStates::EndCharge: return AfterLaunch(racer, ai, launches);
    }
    return {RacerActivity::WaitingForStart, "waiting for play to start"};
}

const engine::GameObject* StandingObjectBelow(const engine::GameObject& racer) {
    const auto* rule = racer.GetComponent<PlayerManager>();
    const engine::Transform* body = rule ? rule->body.Get() : nullptr;
    if (!body) return nullptr;
    engine::RaycastHit hit;
    // The ray uses the rule's own layer mask, so objects on other layers are passed over. From a
    // body at 0.9 m it reaches down to -4.1 m; anything lower counts as nothing below.
    if (!engine::PhysicsWorld::Of(racer.scene())
             .Raycast(body->position(), engine::Vec3::down, hit, kStandingRayLength, rule->layer))
        return nullptr;
    return hit.colliderObject();
}

std::string ObjectPath(const engine::GameObject& object) {
    // Only the direct parent is named, so a tile under Level/Tiles reads "Tiles/Tile 3". An object
    // without a parent gives its bare name.
    const engine::Transform* parent = object.transform()->parent();
    return parent ? parent->gameObject()->name + "/" + object.name : object.name;
}

std::string ObjectText(const engine::GameObject* object) {
    if (!object) return "nothing";
    return object->tag() + " \"" + ObjectPath(*object) + "\"";
}
