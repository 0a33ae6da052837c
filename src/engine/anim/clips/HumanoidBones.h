#pragma once
// Bone names the built-in racer clips pose. A skeleton built with these names (any proportions, rest pose
// standing upright with the arms hanging and the legs straight, facing +z) plays every racer clip.
//
//   Hips
//   ├── Spine ── Head
//   │     ├── LeftUpperArm ── LeftLowerArm
//   │     └── RightUpperArm ── RightLowerArm
//   ├── LeftUpperLeg ── LeftLowerLeg
//   └── RightUpperLeg ── RightLowerLeg
//
// Signs, with the engine's axes (+x right, +y up, +z forward): a positive x rotation tips a bone's upper end
// forward, so it bends the spine forward, and swings a hanging limb backwards (negative swings it forwards);
// a positive z rotation rolls towards -x.
namespace engine::bones {

inline constexpr const char* kHips = "Hips";
inline constexpr const char* kSpine = "Spine";
inline constexpr const char* kHead = "Head";
inline constexpr const char* kLeftUpperArm = "LeftUpperArm";
inline constexpr const char* kLeftLowerArm = "LeftLowerArm";
inline constexpr const char* kRightUpperArm = "RightUpperArm";
inline constexpr const char* kRightLowerArm = "RightLowerArm";
inline constexpr const char* kLeftUpperLeg = "LeftUpperLeg";
inline constexpr const char* kLeftLowerLeg = "LeftLowerLeg";
inline constexpr const char* kRightUpperLeg = "RightUpperLeg";
inline constexpr const char* kRightLowerLeg = "RightLowerLeg";

// The trap's two jaws, hinged along z at the trap's base; at rest they stand upright, closed together.
inline constexpr const char* kLeftJaw = "LeftJaw";
inline constexpr const char* kRightJaw = "RightJaw";

}  // namespace engine::bones
