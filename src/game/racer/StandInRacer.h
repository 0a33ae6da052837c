#pragma once
// The stand-in racer: a capsule body with a "Hips" child, an animated skeleton for the looks, and every racer
// component of the race rules wired to the shared assets and to its own channels (RacerChannels on the root).
//
//   <Player | Enemy>        tag "Player" / "Enemy"; Rigidbody, CapsuleCollider, RacerChannels, PlayerManager,
//                           PlayerSensor, AnimationManager, LocalChannel (own win moment), StandInBody,
//                           FXManager (RacerEffects.h);
//                           the player adds PlayerGamePlayManager and TapHandler, an opponent EnemyTrapManager
//     Hips                  the hip (tag "Player" on the player's racer)
//     LeftLeg               where a caught racer's trap is put
//     Rig                   Animator and SkinnedMeshRenderer over the bones of HumanoidBones.h
//     Crown, Emoji          shown at the finish (inactive until then)
//
// The root stands at the bottom of the capsule, a little above its lowest point, so that its downward ray starts
// above whatever it rests on.
#include "engine/core/Prefab.h"
#include "game/racer/RacerAssets.h"

namespace StandInNames {
inline constexpr const char* kHips = "Hips";
inline constexpr const char* kLeftLeg = "LeftLeg";
inline constexpr const char* kRig = "Rig";
inline constexpr const char* kCrown = "Crown";
inline constexpr const char* kEmoji = "Emoji";
}  // namespace StandInNames

// How far the capsule reaches below the root: a racer put on a start spot at floor height is raised by this much
// so that it stands on the floor rather than in it.
inline constexpr float kStandInFootClearance = 0.1f;  // m

engine::Prefab MakeStandInRacer(const RacerAssets& assets, bool isPlayer);
