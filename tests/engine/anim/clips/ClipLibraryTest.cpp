// The built-in racer and trap clips: sound data, and each one moves the bones it is about.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "engine/anim/Animator.h"
#include "engine/anim/clips/HumanoidBones.h"
#include "engine/anim/clips/RacerClips.h"
#include "engine/anim/clips/TrapClips.h"
#include "engine/core/Engine.h"
#include "engine/log/LogCapture.h"

namespace engine {
namespace {

struct ClipCase {
    std::function<AnimationClip()> make;
    bool loop;
    const char* movedBone;  // a bone the clip must move away from its rest pose
    float sampleAt;         // normalised time at which it is clearly moved
};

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
                if (keys->empty()) continue;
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
    scene.CreateGameObject(bones::kLeftLowerArm, spine->transform()->Find(bones::kLeftUpperArm));
    scene.CreateGameObject(bones::kRightLowerArm, spine->transform()->Find(bones::kRightUpperArm));
    GameObject* leftLeg = scene.CreateGameObject(bones::kLeftUpperLeg, hips->transform());
    GameObject* rightLeg = scene.CreateGameObject(bones::kRightUpperLeg, hips->transform());
    scene.CreateGameObject(bones::kLeftLowerLeg, leftLeg->transform());
    scene.CreateGameObject(bones::kRightLowerLeg, rightLeg->transform());
    scene.CreateGameObject(bones::kLeftJaw, racer->transform());
    scene.CreateGameObject(bones::kRightJaw, racer->transform());
    Animator* animator = racer->AddComponent<Animator>();

    LogCapture capture;
    for (const ClipCase& c : kClips) {
        auto controller = std::make_shared<AnimatorController>();
        const AnimationClip clip = c.make();
        controller->AddState("S", clip);
        animator->SetController(controller);
        animator->Play("S", 0, c.sampleAt);
        engine.Tick(0);
        const Transform* bone = scene.Find(bones::kHips)->transform();
        if (std::string_view(c.movedBone) != bones::kHips) {
            std::vector<Transform*> all;
            racer->GetComponentsInChildren(all);
            for (Transform* t : all)
                if (t->gameObject()->name == c.movedBone) bone = t;
        }
        const bool rotated = AngleBetween(bone->localRotation(), kIdentityRotation) > 1;
        const bool moved = glm::length(bone->localPosition()) > 0.02f;
        EXPECT_TRUE(rotated || moved) << clip.name << " leaves " << c.movedBone << " at rest";
    }
    EXPECT_EQ(capture.Count(LogLevel::Warning), 0) << "every clip bone exists on the skeleton";
}

}  // namespace
}  // namespace engine
