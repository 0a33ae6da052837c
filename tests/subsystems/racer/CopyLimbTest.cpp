// Limb following, on the real Bullet world: the joint's target rotation is the inverse of the animated bone's local
// rotation times the bone's starting one; switched off, the joint keeps its last target.
#include "subsystems/racer/CopyLimb.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/Rigidbody.h"

namespace {

using engine::EulerToQuaternion;
using engine::GameObject;
using engine::Quaternion;
using engine::Vector3;

constexpr float kFrame = 0.02f;

class CopyLimbTest : public ::testing::Test {
protected:
    engine::Engine engine;
    engine::Scene& scene = engine.activeScene();
    GameObject* bone = nullptr;  // the animated skeleton's bone
    GameObject* limb = nullptr;
    engine::ConfigurableJoint* joint = nullptr;
    CopyLimb* copy = nullptr;

    // A limb hanging under a fixed kinematic shoulder, following `bone` whose local rotation starts at `start`.
    void Build(Quaternion start) {
        GameObject* skeleton = scene.CreateGameObject("Skeleton");
        skeleton->transform()->SetEulerAngles({0, 40, 0});  // the bone's parent turned: only local values count
        bone = scene.CreateGameObject("UpperArm", skeleton->transform());
        bone->transform()->SetLocalRotation(start);

        GameObject* shoulder = scene.CreateGameObject("Shoulder");
        shoulder->transform()->SetPosition({0, 5, 0});
        shoulder->AddComponent<engine::BoxCollider>()->SetSize(Vector3(0.2f));
        shoulder->AddComponent<engine::Rigidbody>()->SetIsKinematic(true);
        limb = scene.CreateGameObject("UpperArm");
        limb->transform()->SetPosition({0, 4.55f, 0});
        limb->AddComponent<engine::BoxCollider>()->SetSize({0.2f, 0.5f, 0.2f});
        limb->AddComponent<engine::Rigidbody>();
        joint = limb->AddComponent<engine::ConfigurableJoint>();
        joint->anchor = {0, 0.25f, 0};
        joint->angularXDrive = {2000, 100};
        joint->angularYZDrive = {2000, 100};
        joint->SetConnectedBody(shoulder->GetComponent<engine::Rigidbody>());
        copy = limb->AddComponent<CopyLimb>();
        copy->SetTargetLimb(bone->transform());
    }
    void Run(float seconds) {
        const int frames = static_cast<int>(std::lround(seconds / kFrame));
        for (int i = 0; i < frames; ++i) engine.Tick(kFrame);
    }
    void ExpectTarget(Quaternion expected, const char* what) const {
        EXPECT_LT(engine::AngleBetween(joint->targetRotation, expected), 1e-3f) << what;
    }
};

struct PoseCase {
    const char* what;
    Vector3 start;  // the bone's local Euler angles before the first frame, degrees
    Vector3 pose;   // the animated pose, degrees
};

class CopyRotationTest : public CopyLimbTest, public ::testing::WithParamInterface<PoseCase> {};

TEST_P(CopyRotationTest, TheTargetIsTheInversePoseTimesTheStartingPose) {
    const PoseCase& c = GetParam();
    const Quaternion start = EulerToQuaternion(c.start);
    Build(start);
    Run(kFrame);
    ExpectTarget(engine::kIdentityRotation, "the starting pose holds the joint where it is");

    const Quaternion pose = EulerToQuaternion(c.pose);
    bone->transform()->SetLocalRotation(pose);
    Run(kFrame);
    ExpectTarget(glm::inverse(pose) * start, c.what);
}

INSTANTIATE_TEST_SUITE_P(Poses, CopyRotationTest,
                         ::testing::Values(PoseCase{"from rest, twist", {0, 0, 0}, {30, 0, 0}},
                                           PoseCase{"from rest, mixed", {0, 0, 0}, {20, -35, 10}},
                                           PoseCase{"from a bent start", {0, 0, 45}, {10, 0, 80}},
                                           PoseCase{"back to the start", {15, 25, 5}, {15, 25, 5}}));

TEST_F(CopyLimbTest, TheLimbTurnsAsTheAnimatedBoneTurns) {
    Build(engine::kIdentityRotation);
    Run(kFrame);
    const Quaternion pose = EulerToQuaternion({40, 0, 0});
    bone->transform()->SetLocalRotation(pose);
    Run(3.0f);
    // With the joint's axes the body's own, the drive holds the limb at inverse(target) = pose.
    EXPECT_LT(engine::AngleBetween(limb->transform()->rotation(), pose), 3.0f);
}

TEST_F(CopyLimbTest, SwitchedOffTheJointKeepsItsLastTargetUntilSwitchedOnAgain) {
    Build(engine::kIdentityRotation);
    Run(kFrame);
    const Quaternion first = EulerToQuaternion({30, 0, 0});
    bone->transform()->SetLocalRotation(first);
    Run(kFrame);
    copy->SetEnabled(false);
    const Quaternion second = EulerToQuaternion({0, 0, 60});
    bone->transform()->SetLocalRotation(second);
    Run(0.5f);
    ExpectTarget(glm::inverse(first), "the last target stays");
    copy->SetEnabled(true);
    Run(kFrame);
    ExpectTarget(glm::inverse(second), "following again");
}

TEST_F(CopyLimbTest, WithoutATargetBoneTheJointIsLeftAlone) {
    Build(engine::kIdentityRotation);
    copy->SetTargetLimb(nullptr);
    joint->targetRotation = EulerToQuaternion({10, 0, 0});
    Run(0.1f);
    ExpectTarget(EulerToQuaternion({10, 0, 0}), "untouched");
}

}  // namespace
