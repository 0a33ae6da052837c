// The built-in racer and trap clips: sound data, and each one moves the bones it is about.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "engine/anim/Animator.h"
#include "engine/anim/clips/HumanoidBones.h"
#include "engine/anim/clips/RacerClips.h"
#include "engine/anim/clips/TrapClips.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/log/LogCapture.h"

namespace engine {
namespace {

// Checks the built-in clips at three levels: as data, as motion on a skeleton, and as the states
// of a complete racer controller. A table pairs each clip's factory with its expected loop flag
// and with a bone and time at which it must visibly differ from rest, and the first three tests
// walk that table. The last one builds a state graph from the racer clips and steps through it
// with triggers, each step starting in the state the previous one reached.
struct ClipCase {
    std::function<AnimationClip()> make;
    // Held against the clip's own flag, so changing whether a clip loops means changing its row
    // too.
    bool loop;
    const char* movedBone;  // a bone the clip must move away from its rest pose
    float sampleAt;         // normalised time at which it is clearly moved
};

// TrapClose is sampled at its start and TrapOpen at its end, since those are the points where the
// jaws have to be away from rest.
const ClipCase kClips[] = {
    {clips::IdleSway, true, bones::kSpine, 0.25f},       {clips::ChargeCrouch, false, bones::kLeftUpperLeg, 1},
    {clips::JumpTuck, false, bones::kRightLowerLeg, 1},  {clips::RunCycle, true, bones::kLeftUpperLeg, 0},
    {clips::Injured, true, bones::kSpine, 0.5f},         {clips::Cheer, true, bones::kRightUpperArm, 0},
    {clips::Sit, false, bones::kLeftUpperLeg, 1},        {clips::Land, false, bones::kHips, 0.3f},
    {clips::TrapOpenIdle, false, bones::kLeftJaw, 0},    {clips::TrapClose, false, bones::kRightJaw, 0},
    {clips::TrapOpen, false, bones::kLeftJaw, 1},
};

TEST(ClipLibrary, EveryClipIsSoundDataWithDistinctNames) {
    std::vector<std::string> names;
    for (const ClipCase& c : kClips) {
        const AnimationClip clip = c.make();
        EXPECT_TRUE(ValidateClip(clip).empty()) << clip.name;
        EXPECT_EQ(clip.loop, c.loop) << clip.name;
        EXPECT_FALSE(clip.tracks.empty()) << clip.name;
        // Comparing a name with those collected before it covers each pair of clips once.
        for (const std::string& seen : names) EXPECT_NE(seen, clip.name);
        names.push_back(clip.name);
    }
}

TEST(ClipLibrary, LoopingClipsEndWhereTheyStartSoTheyLoopWithoutAJump) {
    for (const ClipCase& c : kClips) {
        const AnimationClip clip = c.make();
        if (!clip.loop) continue;
        for (const BoneTrack& track : clip.tracks) {
            for (const auto* keys : {&track.rotation, &track.position}) {
                // A curve without keys leaves its bone at rest, so it has no ends to compare.
                if (keys->empty()) continue;
                // SampleCurve holds the outer keys' values beyond them, so 0 and 1 can be read
                // even where the keys do not reach the ends.
                const Vector3 start = SampleCurve(*keys, 0, clip.interpolation);
                const Vector3 end = SampleCurve(*keys, 1, clip.interpolation);
                EXPECT_LT(glm::length(start - end), 1e-5f) << clip.name << " " << track.bone;
            }
        }
    }
}

TEST(ClipLibrary, EachClipPosesItsBonesOnAHumanoidSkeleton) {
    Engine engine;
    Scene& scene = engine.activeScene();
    GameObject* racer = scene.CreateGameObject("Racer");
    GameObject* hips = scene.CreateGameObject(bones::kHips, racer->transform());
    GameObject* spine = scene.CreateGameObject(bones::kSpine, hips->transform());
    for (const char* name : {bones::kHead, bones::kLeftUpperArm, bones::kRightUpperArm})
        scene.CreateGameObject(name, spine->transform());
    // The loop above does not keep the objects it creates, so each upper arm is looked up under
    // the spine to serve as parent.
    scene.CreateGameObject(bones::kLeftLowerArm, spine->transform()->Find(bones::kLeftUpperArm));
    scene.CreateGameObject(bones::kRightLowerArm, spine->transform()->Find(bones::kRightUpperArm));
    GameObject* leftLeg = scene.CreateGameObject(bones::kLeftUpperLeg, hips->transform());
    GameObject* rightLeg = scene.CreateGameObject(bones::kRightUpperLeg, hips->transform());
    scene.CreateGameObject(bones::kLeftLowerLeg, leftLeg->transform());
    scene.CreateGameObject(bones::kRightLowerLeg, rightLeg->transform());
    scene.CreateGameObject(bones::kLeftJaw, racer->transform());
    scene.CreateGameObject(bones::kRightJaw, racer->transform());
    Animator* animator = racer->AddComponent<Animator>();

    // One capture spans all the clips. A track whose bone is missing logs a warning, so a count of
    // zero at the end shows that each track found its bone.
    LogCapture capture;
    for (const ClipCase& c : kClips) {
        auto controller = std::make_shared<AnimatorController>();
        const AnimationClip clip = c.make();
        controller->AddState("S", clip);
        animator->SetController(controller);
        animator->Play("S", 0, c.sampleAt);
        // A tick of zero length writes the pose without moving time on, so the bone is read
        // exactly at sampleAt.
        engine.Tick(0);
        const Transform* bone = scene.Find(bones::kHips)->transform();
        if (std::string_view(c.movedBone) != bones::kHips) {
            std::vector<Transform*> all;
            racer->GetComponentsInChildren(all);
            for (Transform* t : all)
                if (t->gameObject()->name == c.movedBone) bone = t;
        }
        // Rest here means no rotation and a zero local position. Either kind of change is enough,
        // since a clip may turn its bone or only shift it, and the thresholds keep rounding noise
        // from passing as movement.
        const bool rotated = AngleBetween(bone->localRotation(), kIdentityRotation) > 1;
        const bool moved = glm::length(bone->localPosition()) > 0.02f;
        EXPECT_TRUE(rotated || moved) << clip.name << " leaves " << c.movedBone << " at rest";
    }
    EXPECT_EQ(capture.Count(LogLevel::Warning), 0) << "every clip bone exists on the skeleton";
}

// The racer's graph as the game is expected to build it: a full jump, walking, and the moments from any state.
TEST(ClipLibrary, ARacerControllerBuiltFromTheClipsRunsThroughAJumpAndItsOtherMoments) {
    using Mode = AnimatorConditionMode;
    auto c = std::make_shared<AnimatorController>();
    c->name = "Racer";
    for (const char* trigger : {"charge", "idle", "jump", "run", "injured", "cheer", "sitDown", "land"})
        c->AddTrigger(trigger);
    c->AddBool("Walk");
    const int idle = c->AddState("Idle", clips::IdleSway());
    const int charge = c->AddState("Charge", clips::ChargeCrouch());
    const int jump = c->AddState("Jump", clips::JumpTuck());
    const int land = c->AddState("Land", clips::Land());
    const int run = c->AddState("Run", clips::RunCycle());
    const int injured = c->AddState("Injured", clips::Injured());
    const int cheer = c->AddState("Cheer", clips::Cheer());
    const int sit = c->AddState("Sit", clips::Sit());
    c->AddTransition(idle, charge).When(Mode::If, "charge");
    c->AddTransition(charge, jump).When(Mode::If, "jump");
    // There is no condition here, only an exit time of 1, so the landing returns to idle by itself
    // after playing through once.
    c->AddTransition(land, idle).WithExitTime(1);
    c->AddTransition(idle, run).When(Mode::If, "Walk");
    c->AddTransition(run, idle).When(Mode::IfNot, "Walk");
    // Without a transition to itself, a repeated "land" does not restart a landing already under
    // way; "idle" below is treated the same way.
    c->AddAnyStateTransition(land).When(Mode::If, "land").ToSelf(false);
    c->AddAnyStateTransition(idle).When(Mode::If, "idle").ToSelf(false);
    c->AddAnyStateTransition(injured).When(Mode::If, "injured");
    c->AddAnyStateTransition(cheer).When(Mode::If, "cheer");
    c->AddAnyStateTransition(sit).When(Mode::If, "sitDown");
    ASSERT_TRUE(c->Validate().empty());

    Engine engine;
    // This object has no bones below it, because the test looks only at states and not at poses.
    Animator* animator = engine.activeScene().CreateGameObject("Racer")->AddComponent<Animator>();
    animator->SetController(c);
    auto frames = [&](int n) {
        for (int i = 0; i < n; ++i) engine.Tick(1 / 30.f);
    };
    // The action runs once, then the given number of frames, and only then is the state compared.
    struct Step {
        std::function<void()> act;
        int frames;
        const char* want;
    };
    // Six frames are 0.2 s, which has to cover the default fade as well, because the current state
    // stays the old one until the fade ends. "Walk" is a bool and is not consumed, so it must be
    // switched off explicitly to leave Run.
    const std::vector<Step> steps = {
        {[] {}, 2, "Idle"},
        {[&] { animator->SetTrigger("charge"); }, 6, "Charge"},
        {[&] { animator->SetTrigger("jump"); }, 6, "Jump"},
        {[&] { animator->SetTrigger("land"); }, 6, "Land"},
        {[] {}, 12, "Idle"},  // the landing plays through (0.35 s) and returns to idle
        {[&] { animator->SetBool("Walk", true); }, 6, "Run"},
        {[&] { animator->SetBool("Walk", false); }, 6, "Idle"},
        {[&] { animator->SetTrigger("injured"); }, 6, "Injured"},
        {[&] { animator->SetTrigger("idle"); }, 6, "Idle"},
        {[&] { animator->SetTrigger("cheer"); }, 6, "Cheer"},
        {[&] { animator->SetTrigger("sitDown"); }, 6, "Sit"},
    };
    for (size_t i = 0; i < steps.size(); ++i) {
        steps[i].act();
        frames(steps[i].frames);
        EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName(steps[i].want))
            << "step " << i << ": " << animator->GetCurrentAnimatorStateInfo(0).name << " instead of " << steps[i].want;
    }
}

}  // namespace
}  // namespace engine
