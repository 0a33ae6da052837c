/*
 * Builds the racer's body movements as keyframe data, each function making a new clip and adding
 * one track per bone. Key times are fractions of the clip's length, rotations are x, y, z angles
 * in degrees, and hip moves are offsets from rest. Looping clips end on the same values they start
 * with, so the wrap doesn't jump; the others end on the pose to be held. Left and right limbs
 * mirror each other by opposite z signs, negative z taking the left arm outwards.
 */
#include "engine/anim/clips/RacerClips.h"

#include "engine/anim/clips/HumanoidBones.h"

namespace engine::clips {

using namespace engine::bones;

AnimationClip IdleSway() {
    AnimationClip c = MakeClip("IdleSway", 2.0f, true);
    // The z roll goes to one side at 0.5 s and to the other at 1.5 s, while the forward lean peaks
    // twice in the 2 s loop.
    c.Rotate(kSpine, {{0, {2, 0, 0}}, {0.25f, {3, 0, 1.5f}}, {0.5f, {2, 0, 0}}, {0.75f, {3, 0, -1.5f}}, {1, {2, 0, 0}}});
    c.Rotate(kHead, {{0, {0, 0, 0}}, {0.5f, {-2, 4, 0}}, {1, {0, 0, 0}}});
    c.Rotate(kLeftUpperArm, {{0, {0, 0, -4}}, {0.5f, {2, 0, -6}}, {1, {0, 0, -4}}});
    c.Rotate(kRightUpperArm, {{0, {0, 0, 4}}, {0.5f, {2, 0, 6}}, {1, {0, 0, 4}}});
    c.Move(kHips, {{0, {0, 0, 0}}, {0.5f, {0, -0.01f, 0}}, {1, {0, 0, 0}}});
    return c;
}

AnimationClip ChargeCrouch() {
    AnimationClip c = MakeClip("ChargeCrouch", 0.4f, false);
    c.Move(kHips, {{0, {0, 0, 0}}, {1, {0, -0.18f, 0}}});
    c.Rotate(kSpine, {{0, {0, 0, 0}}, {1, {25, 0, 0}}});
    // Turns against the spine: 25 - 15 leaves the head tipped only 10 degrees forward.
    c.Rotate(kHead, {{0, {0, 0, 0}}, {1, {-15, 0, 0}}});
    c.Rotate(kLeftUpperLeg, {{0, {0, 0, 0}}, {1, {-55, 0, 0}}});
    c.Rotate(kRightUpperLeg, {{0, {0, 0, 0}}, {1, {-55, 0, 0}}});
    // A shin's angle adds to its thigh's, so -55 + 85 leaves it leaning 30 degrees from vertical.
    c.Rotate(kLeftLowerLeg, {{0, {0, 0, 0}}, {1, {85, 0, 0}}});
    c.Rotate(kRightLowerLeg, {{0, {0, 0, 0}}, {1, {85, 0, 0}}});
    c.Rotate(kLeftUpperArm, {{0, {0, 0, 0}}, {1, {40, 0, -8}}});
    c.Rotate(kRightUpperArm, {{0, {0, 0, 0}}, {1, {40, 0, 8}}});
    return c;
}

// Starts partly bent rather than at rest, with the arms 30 degrees back, close to the 40 where
// ChargeCrouch ends. The arms are up by 0.25 s, before the knees reach their tightest at 0.3 s,
// and both then relax a little into the held pose.
AnimationClip JumpTuck() {
    AnimationClip c = MakeClip("JumpTuck", 0.5f, false);
    c.Rotate(kSpine, {{0, {10, 0, 0}}, {1, {-5, 0, 0}}});
    c.Rotate(kLeftUpperLeg, {{0, {-20, 0, 0}}, {0.6f, {-85, 0, 0}}, {1, {-80, 0, 0}}});
    c.Rotate(kRightUpperLeg, {{0, {-20, 0, 0}}, {0.6f, {-85, 0, 0}}, {1, {-80, 0, 0}}});
    c.Rotate(kLeftLowerLeg, {{0, {20, 0, 0}}, {0.6f, {110, 0, 0}}, {1, {100, 0, 0}}});
    c.Rotate(kRightLowerLeg, {{0, {20, 0, 0}}, {0.6f, {110, 0, 0}}, {1, {100, 0, 0}}});
    c.Rotate(kLeftUpperArm, {{0, {30, 0, 0}}, {0.5f, {-160, 0, -15}}, {1, {-150, 0, -20}}});
    c.Rotate(kRightUpperArm, {{0, {30, 0, 0}}, {0.5f, {-160, 0, 15}}, {1, {-150, 0, 20}}});
    return c;
}

// One loop is two steps. The right leg repeats the left half a cycle later: the left knee bends to
// 70 at 0.25, the right at 0.75. Shift both legs together when retiming, and keep each arm opposed
// to the leg on its side.
AnimationClip RunCycle() {
    AnimationClip c = MakeClip("RunCycle", 0.6f, true);
    // Equal keys hold a steady lean; without the track the spine would stand at its rest pose.
    c.Rotate(kSpine, {{0, {12, 0, 0}}, {0.5f, {12, 0, 0}}, {1, {12, 0, 0}}});
    c.Rotate(kLeftUpperLeg, {{0, {-35, 0, 0}}, {0.5f, {30, 0, 0}}, {1, {-35, 0, 0}}});
    c.Rotate(kRightUpperLeg, {{0, {30, 0, 0}}, {0.5f, {-35, 0, 0}}, {1, {30, 0, 0}}});
    c.Rotate(kLeftLowerLeg, {{0, {20, 0, 0}}, {0.25f, {70, 0, 0}}, {0.5f, {40, 0, 0}}, {0.75f, {10, 0, 0}}, {1, {20, 0, 0}}});
    c.Rotate(kRightLowerLeg, {{0, {40, 0, 0}}, {0.25f, {10, 0, 0}}, {0.5f, {20, 0, 0}}, {0.75f, {70, 0, 0}}, {1, {40, 0, 0}}});
    c.Rotate(kLeftUpperArm, {{0, {30, 0, -5}}, {0.5f, {-30, 0, -5}}, {1, {30, 0, -5}}});
    c.Rotate(kRightUpperArm, {{0, {-30, 0, 5}}, {0.5f, {30, 0, 5}}, {1, {-30, 0, 5}}});
    c.Rotate(kLeftLowerArm, {{0, {-40, 0, 0}}, {1, {-40, 0, 0}}});
    c.Rotate(kRightLowerArm, {{0, {-40, 0, 0}}, {1, {-40, 0, 0}}});
    // Rises twice per loop, at the moments when the thighs pass each other, and is lowest when
    // they are furthest apart.
    c.Move(kHips, {{0, {0, 0, 0}}, {0.25f, {0, 0.04f, 0}}, {0.5f, {0, 0, 0}}, {0.75f, {0, 0.04f, 0}}, {1, {0, 0, 0}}});
    return c;
}

// No key returns to standing, so the change into and out of the stoop has to come from the
// cross-fade.
AnimationClip Injured() {
    AnimationClip c = MakeClip("Injured", 1.2f, true);
    c.Move(kHips, {{0, {0, -0.06f, 0}}, {0.5f, {0, -0.08f, 0}}, {1, {0, -0.06f, 0}}});
    c.Rotate(kSpine, {{0, {32, 0, 6}}, {0.5f, {36, 0, -6}}, {1, {32, 0, 6}}});
    // Adds to the spine's bend: 32 + 25 puts the head 57 degrees forward at the start.
    c.Rotate(kHead, {{0, {25, 0, 0}}, {0.5f, {30, -8, 0}}, {1, {25, 0, 0}}});
    c.Rotate(kLeftUpperArm, {{0, {-20, 0, -5}}, {0.5f, {-25, 0, -3}}, {1, {-20, 0, -5}}});
    c.Rotate(kRightUpperArm, {{0, {-20, 0, 5}}, {0.5f, {-25, 0, 3}}, {1, {-20, 0, 5}}});
    c.Rotate(kLeftUpperLeg, {{0, {-15, 0, 0}}, {1, {-15, 0, 0}}});
    c.Rotate(kRightUpperLeg, {{0, {-10, 0, 0}}, {1, {-10, 0, 0}}});
    c.Rotate(kLeftLowerLeg, {{0, {25, 0, 0}}, {1, {25, 0, 0}}});
    c.Rotate(kRightLowerLeg, {{0, {20, 0, 0}}, {1, {20, 0, 0}}});
    return c;
}

AnimationClip Cheer() {
    AnimationClip c = MakeClip("Cheer", 0.8f, true);
    c.Move(kHips, {{0, {0, 0, 0}}, {0.5f, {0, 0.06f, 0}}, {1, {0, 0, 0}}});
    c.Rotate(kSpine, {{0, {-5, 0, 0}}, {1, {-5, 0, 0}}});
    c.Rotate(kHead, {{0, {-10, 0, 0}}, {0.5f, {-15, 0, 0}}, {1, {-10, 0, 0}}});
    c.Rotate(kLeftUpperArm, {{0, {0, 0, -160}}, {0.5f, {0, 0, -145}}, {1, {0, 0, -160}}});
    c.Rotate(kRightUpperArm, {{0, {0, 0, 160}}, {0.5f, {0, 0, 145}}, {1, {0, 0, 160}}});
    // Together with the upper arm this gives -180 at the ends, forearm straight up, and -145 + 10
    // = -135 at the middle, which makes the wave.
    c.Rotate(kLeftLowerArm, {{0, {0, 0, -20}}, {0.5f, {0, 0, 10}}, {1, {0, 0, -20}}});
    c.Rotate(kRightLowerArm, {{0, {0, 0, 20}}, {0.5f, {0, 0, -10}}, {1, {0, 0, 20}}});
    return c;
}

AnimationClip Sit() {
    AnimationClip c = MakeClip("Sit", 0.5f, false);
    c.Move(kHips, {{0, {0, 0, 0}}, {1, {0, -0.45f, 0}}});
    c.Rotate(kSpine, {{0, {0, 0, 0}}, {1, {-5, 0, 0}}});
    c.Rotate(kLeftUpperLeg, {{0, {0, 0, 0}}, {1, {-90, 0, 0}}});
    c.Rotate(kRightUpperLeg, {{0, {0, 0, 0}}, {1, {-90, 0, 0}}});
    // Cancels the thigh's -90, so the shins stay vertical while the thighs are level.
    c.Rotate(kLeftLowerLeg, {{0, {0, 0, 0}}, {1, {90, 0, 0}}});
    c.Rotate(kRightLowerLeg, {{0, {0, 0, 0}}, {1, {90, 0, 0}}});
    c.Rotate(kLeftUpperArm, {{0, {0, 0, 0}}, {1, {-20, 0, -5}}});
    c.Rotate(kRightUpperArm, {{0, {0, 0, 0}}, {1, {-20, 0, 5}}});
    return c;
}

// The squash is deepest at 0.3 of 0.35 s, about 0.1 s in, and the rest of the clip is recovery.
// The last keys, spine 2 and arms 4 degrees out, equal the first keys of IdleSway, so going on to
// idle causes no visible shift; change them together.
AnimationClip Land() {
    AnimationClip c = MakeClip("Land", 0.35f, false);
    c.Move(kHips, {{0, {0, 0, 0}}, {0.3f, {0, -0.12f, 0}}, {1, {0, 0, 0}}});
    c.Rotate(kSpine, {{0, {0, 0, 0}}, {0.3f, {15, 0, 0}}, {1, {2, 0, 0}}});
    c.Rotate(kLeftUpperLeg, {{0, {0, 0, 0}}, {0.3f, {-35, 0, 0}}, {1, {0, 0, 0}}});
    c.Rotate(kRightUpperLeg, {{0, {0, 0, 0}}, {0.3f, {-35, 0, 0}}, {1, {0, 0, 0}}});
    c.Rotate(kLeftLowerLeg, {{0, {0, 0, 0}}, {0.3f, {55, 0, 0}}, {1, {0, 0, 0}}});
    c.Rotate(kRightLowerLeg, {{0, {0, 0, 0}}, {0.3f, {55, 0, 0}}, {1, {0, 0, 0}}});
    c.Rotate(kLeftUpperArm, {{0, {0, 0, 0}}, {0.3f, {-15, 0, -15}}, {1, {0, 0, -4}}});
    c.Rotate(kRightUpperArm, {{0, {0, 0, 0}}, {0.3f, {-15, 0, 15}}, {1, {0, 0, 4}}});
    return c;
}

}  // namespace engine::clips
