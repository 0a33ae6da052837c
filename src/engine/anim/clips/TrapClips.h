#pragma once
// The trap's clips, posing the two jaws of HumanoidBones.h (kLeftJaw, kRightJaw).
#include "engine/anim/AnimationClip.h"

namespace engine::clips {

AnimationClip TrapOpenIdle();  // holds: jaws spread open, waiting
AnimationClip TrapClose();     // holds, 0.2 s: jaws snap shut
AnimationClip TrapOpen();      // holds, 0.5 s: jaws spread open again

// How far each jaw leans out when the trap is open, in degrees.
inline constexpr float kTrapOpenAngle = 70.0f;

}  // namespace engine::clips
