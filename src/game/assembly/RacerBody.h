#pragma once
// The racer's two skeletons, built from one limb table: the physical ragdoll (eleven rigid limbs joined by
// configurable joints, drawn as rounded parts in the racer's colour) and the animated rig whose poses the limbs
// follow (drawn only for the victory).
//
//   Ragdoll            the movable body: a kinematic anchor the hips are jointed to; re-centred under the hips at
//                      every stand-up
//     Hips             rigid body; joint to the anchor (free to fly, pulled upright); every other limb below it
//       Spine ── Head, LeftUpperArm ── LeftLowerArm, RightUpperArm ── RightLowerArm
//       LeftUpperLeg ── LeftLowerLeg, RightUpperLeg ── RightLowerLeg
//   Rig                the animated skeleton of the same names, its origin at the soles
//
// The stand-up puts the hips at RagdollManager::kStandHeight, which is kHipsAboveSoles over a tile's top.
#include <array>
#include <memory>
#include <vector>

#include "engine/math/Math.h"
#include "engine/render/Color.h"
#include "game/assembly/RagdollTuning.h"

namespace engine {
class Animator;
class AnimatorController;
class ConfigurableJoint;
class GameObject;
class Material;
class SkinnedMeshRenderer;
class Transform;
}  // namespace engine

inline constexpr int kLimbCount = 11;
// How far the soles are below the hips when standing.
inline constexpr float kHipsAboveSoles = 0.297f;  // m

// The launch sets the hips' velocity alone; the joints then share that momentum with the other limbs, so the body
// as a whole flies at the hips' launch speed divided by this (its flight mass over the hips' mass). The launch is
// scaled up by it, so that the body follows the arc its probe drew.
float FlightMassRatio(const RagdollTuning& tuning);

// What the racer's colour paints: the body, and the face on the head.
struct RacerLook {
    std::shared_ptr<engine::Material> body;
    std::shared_ptr<engine::Material> face;
    explicit RacerLook(engine::Color colour);
};

struct RagdollParts {
    std::array<engine::GameObject*, kLimbCount> limbs{};  // in the table's order; [0] is the hips
    std::vector<engine::ConfigurableJoint*> shoulders;
    engine::SkinnedMeshRenderer* skin = nullptr;
    engine::GameObject* hips() const { return limbs[0]; }
    engine::GameObject* Limb(const char* boneName) const;
};

// Builds the limbs under `ragdoll` (which gets the anchor body), standing, the hips at the ragdoll's origin.
RagdollParts BuildRagdoll(engine::GameObject& ragdoll, const RagdollTuning& tuning, const RacerLook& look);

struct RigParts {
    engine::Animator* animator = nullptr;
    engine::SkinnedMeshRenderer* skin = nullptr;  // off until the victory
    std::array<engine::Transform*, kLimbCount> bones{};  // in the table's order
};

// Builds the animated skeleton on `rig` with its controller; its parts are drawn like the ragdoll's, and stay hidden
// until the victory switches them on (its face comes with the crown).
RigParts BuildRig(engine::GameObject& rig, std::shared_ptr<const engine::AnimatorController> controller,
                  const RacerLook& look);

// Two eyes and a smile on the front of a head whose middle is `headCentre` in `headBone`'s space, so that a racer's
// facing reads at a glance; drawn by a renderer added to `host`.
engine::SkinnedMeshRenderer* AddFace(engine::GameObject& host, engine::Transform* headBone, engine::Vector3 headCentre,
                                     const RacerLook& look);
// The middle of the head from the rig's head bone (the neck), and the head's size.
engine::Vector3 RigHeadCentre();
float HeadRadius();
