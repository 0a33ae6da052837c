#include "engine/anim/clips/TrapClips.h"

#include "engine/anim/clips/HumanoidBones.h"

namespace engine::clips {

using namespace engine::bones;

namespace {

// Left jaw leans out towards -x (a positive z roll), the right one towards +x.
constexpr Vector3 kLeftOpen{0, 0, kTrapOpenAngle};
constexpr Vector3 kRightOpen{0, 0, -kTrapOpenAngle};
constexpr Vector3 kShut{0, 0, 0};

}  // namespace

AnimationClip TrapOpenIdle() {
    AnimationClip c = MakeClip("TrapOpenIdle", 1.0f, false);
    c.Rotate(kLeftJaw, {{0, kLeftOpen}, {1, kLeftOpen}});
    c.Rotate(kRightJaw, {{0, kRightOpen}, {1, kRightOpen}});
    return c;
}

AnimationClip TrapClose() {
    // Linear: a snap accelerates to the end instead of easing in.
    AnimationClip c = MakeClip("TrapClose", 0.2f, false, CurveInterpolation::Linear);
    c.Rotate(kLeftJaw, {{0, kLeftOpen}, {0.85f, kShut + Vector3{0, 0, -4}}, {1, kShut}});
    c.Rotate(kRightJaw, {{0, kRightOpen}, {0.85f, kShut + Vector3{0, 0, 4}}, {1, kShut}});
    return c;
}

AnimationClip TrapOpen() {
    AnimationClip c = MakeClip("TrapOpen", 0.5f, false);
    c.Rotate(kLeftJaw, {{0, kShut}, {1, kLeftOpen}});
    c.Rotate(kRightJaw, {{0, kShut}, {1, kRightOpen}});
    return c;
}

}  // namespace engine::clips
