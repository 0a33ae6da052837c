#pragma once
// The racer: a physical ragdoll that follows an animated rig, with every racer component of the race rules wired
// to the shared assets and to its own channels (RacerChannels on the root). One template for the player and the
// opponents; they differ in their tags, their aiming and their colour.
//
//   <Player | Enemy>   tag "Player" / "Enemy"; RacerChannels, PlayerManager, RagdollManager, AnimationManager,
//                      LocalChannel (own win moment), FXManager, the aiming (RacerAim.h); the player adds
//                      PlayerGamePlayManager and TapHandler, an opponent EnemyTrapManager
//     Ragdoll          the movable body (first child): the limbs of RacerBody.h, PlayerSensor, the probe
//       Hips           HipJoint, Projectile, ConstantForce, RigidbodyVelocityLimiter (tag "Player" on the player's)
//     Rig              the animated skeleton the limbs follow (CopyLimb on every limb); shown at the victory
//     Follow           kept behind the hips while the racer flies
//     Head ── Crown    the crown (and the face) the rig's head wears at the victory; moved onto it at the start
//     Head ── Emoji    the emoji the ragdoll's head wears after a late arrival; likewise
#include "engine/core/Prefab.h"
#include "engine/math/Math.h"
#include "engine/render/Color.h"
#include "game/assembly/RacerAssets.h"

namespace RacerNames {
inline constexpr const char* kRagdoll = "Ragdoll";
inline constexpr const char* kHips = "Hips";
inline constexpr const char* kRig = "Rig";
inline constexpr const char* kFollow = "Follow";
inline constexpr const char* kTrajectory = "Trajectory";
inline constexpr const char* kCrown = "Crown";
inline constexpr const char* kEmoji = "Emoji";
}  // namespace RacerNames

// Paths from the racer's root.
namespace RacerPaths {
inline constexpr const char* kHips = "Ragdoll/Hips";
inline constexpr const char* kTrajectory = "Ragdoll/Trajectory";
inline constexpr const char* kCrown = "Rig/Hips/Spine/Head/Head_Head/Crown";
}  // namespace RacerPaths

// The racer's colour: the player's blue, then one colour per opponent in start order.
engine::Color RacerColour(bool isPlayer, int opponentIndex);
// The name of that opponent's colour: "Orange", "Green", ...
const char* OpponentColourName(int opponentIndex);

engine::Prefab MakeRacer(const RacerAssets& assets, bool isPlayer, engine::Color colour);
