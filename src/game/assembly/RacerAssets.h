#pragma once
// The shared assets the racers and the race rules are wired to. The game scene owns them; they must outlive every
// racer and rule object built from this record.
#include <memory>
#include <optional>

#include "common/channels/EventChannel.h"
#include "common/channels/SharedVariable.h"
#include "game/assembly/AimingTuning.h"
#include "game/assembly/RagdollTuning.h"
#include "game/assembly/RulesTuning.h"

class LevelData;
struct RacerEffectTemplates;
namespace engine {
class AnimatorController;
}

struct RacerAssets {
    LevelData* levelData = nullptr;
    Korvane::BoolVariable* isGamePlayStarted = nullptr;
    Korvane::IntVariable* numberOfReachEndPlayers = nullptr;
    Korvane::IntVariable* playerPosition = nullptr;
    Korvane::BoolVariable* racersLevel = nullptr;
    Korvane::ObjectChannel* playerHitTarget = nullptr;
    Korvane::VoidChannel* onLevelLoaded = nullptr;
    Korvane::VoidChannel* levelWin = nullptr;    // the player reached the finish first
    Korvane::VoidChannel* levelLose = nullptr;   // an opponent did, or the player fell or came later
    Korvane::VoidChannel* OnLevelWin = nullptr;  // the hub's answers, for the standings' end of level
    Korvane::VoidChannel* OnLevelFail = nullptr;
    Korvane::VoidChannel* hideTutorial = nullptr;  // also raised as each of the player's charges starts
    Korvane::VoidChannel* aimReady = nullptr;      // the player's racer can aim again after a move
    Korvane::VoidChannel* pressRefused = nullptr;  // a press made before it could was let go too soon
    Korvane::FloatVariable* enemyTimeInTrap = nullptr;  // s
    Korvane::VoidChannel* showEnemyTrapUi = nullptr;
    Korvane::VoidChannel* hideEnemyTrapUi = nullptr;
    // The drag the game's pointer produces; the player's racer keeps its own when this is empty.
    Korvane::Vector2Variable* inputDirection = nullptr;
    AimingTuning aiming;
    // The level's own opponents, where it makes them slower or quicker than `aiming` says.
    std::optional<float> opponentDelayAfterStop;   // s
    std::optional<float> opponentSmartPercentage;  // %
    RagdollTuning ragdoll;
    Korvane::FloatVariable* shoulderFlexability = nullptr;  // the shoulders' flight spring; each racer's own if empty
    RulesTuning rules;  // the taps and the landing moves
    // Every racer's effects; the built-in ones (StandardRacerEffects) when empty.
    std::shared_ptr<const RacerEffectTemplates> effects;
    // Shared by every racer; made with MakeRacerController when empty.
    std::shared_ptr<const engine::AnimatorController> racerController;
};
