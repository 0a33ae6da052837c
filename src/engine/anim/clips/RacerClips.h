#pragma once
// The racer's procedural clips, posing the bones of HumanoidBones.h. Each returns a fresh clip to put in a
// controller's state; lengths are for speed 1.
#include "engine/anim/AnimationClip.h"

namespace engine::clips {

AnimationClip IdleSway();      // loops, 2 s: a slow breathing sway
AnimationClip ChargeCrouch();  // holds, 0.4 s: sinks into a crouch with the arms swung back
AnimationClip JumpTuck();      // holds, 0.5 s: knees pulled up, arms thrown up
AnimationClip RunCycle();      // loops, 0.6 s: legs and opposite arms swing, a small bounce
AnimationClip Injured();       // loops, 1.2 s: doubled over, swaying, head down
AnimationClip Cheer();         // loops, 0.8 s: both arms up, waving, bouncing
AnimationClip Sit();           // holds, 0.5 s: lowers onto a seat, thighs level, shins down
AnimationClip Land();          // holds, 0.35 s: a quick squash at touch-down that recovers to standing

}  // namespace engine::clips
