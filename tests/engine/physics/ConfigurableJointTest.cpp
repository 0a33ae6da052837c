// Configurable joints: locked anchors, angular limits, and drives that pull a limb to its target rotation; a
// ragdoll chain of 11 bodies that stays sane and comes to rest.
#include "PhysicsTestScene.h"
#include "RagdollFixture.h"
#include "engine/log/LogCapture.h"

namespace physics_test {
namespace {

// Builds small jointed scenes, steps the physics world and compares the rotations, speeds and log
// messages that come out with values worked out by hand. MakeArm gives the arm tests a fixed
// shoulder and a limb joined to it; each test then changes the joint, runs the world and reads the
// limb's transform or body. The later ragdoll tests work the same way through Drop, which adds a
// floor and launches a whole chain by its hips. Angles are compared in degrees, with a tolerance,
// because the solver only comes near its target.
class ConfigurableJointTest : public PhysicsTest {
protected:
    // A limb hanging under a fixed kinematic shoulder: the joint sits at the limb's top end.
    struct Arm {
        GameObject* shoulder;
        GameObject* limb;
        ConfigurableJoint* joint;
    };
    // Sizes are full edge lengths, so the limb's top is at -0.45 + 0.25 = -0.20 from the
    // shoulder's centre, 0.1 below the shoulder's underside. The connected anchor is not set here.
    // No step runs in here, so callers can still change axes, target or starting pose before the
    // joint is first simulated.
    Arm MakeArm(Vector3 at, JointDrive drive) {
        GameObject* shoulder = MakeBox(scene, "shoulder", at, Vector3(0.2f), true);
        shoulder->GetComponent<Rigidbody>()->SetIsKinematic(true);
        GameObject* limb = MakeBox(scene, "limb", at + Vector3(0.0f, -0.45f, 0.0f), {0.2f, 0.5f, 0.2f}, true);
        auto* joint = limb->AddComponent<ConfigurableJoint>();
        joint->anchor = {0.0f, 0.25f, 0.0f};
        joint->angularXDrive = drive;
        joint->angularYZDrive = drive;
        joint->SetConnectedBody(shoulder->GetComponent<Rigidbody>());
        return {shoulder, limb, joint};
    }
};

TEST_F(ConfigurableJointTest, ADriveBringsALimbToItsTargetAndHoldsItAgainstGravity) {
    struct Case {
        const char* name;
        Quaternion target;
        Vector3 axis;
        Vector3 secondaryAxis;
    };
    const Case cases[] = {
        {"twist about x", glm::angleAxis(glm::radians(45.0f), Vec3::right), Vec3::right, Vec3::up},
        {"swing about z", glm::angleAxis(glm::radians(-60.0f), Vec3::forward), Vec3::right, Vec3::up},
        {"swing about y", glm::angleAxis(glm::radians(70.0f), Vec3::up), Vec3::right, Vec3::up},
        {"mixed", EulerToQuaternion({30.0f, 20.0f, -40.0f}), Vec3::right, Vec3::up},
        {"joint axes turned", glm::angleAxis(glm::radians(50.0f), Vec3::right), Vec3::forward, Vec3::up},
    };
    // The arms of earlier cases are left in the scene, so each new one is placed 3 m further along
    // x, out of reach of its 0.5 m neighbours.
    float x = 0.0f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Arm arm = MakeArm({x, 5.0f, 0.0f}, {2000.0f, 100.0f});
        x += 3.0f;
        arm.joint->axis = c.axis;
        arm.joint->secondaryAxis = c.secondaryAxis;
        arm.joint->targetRotation = c.target;
        RunSeconds(3.0f);
        // The limb's rotation relative to where it started: J * inverse(target) * inverse(J), J the joint's axes.
        const Vector3 jx = glm::normalize(c.axis);
        // The secondary axis need not be perpendicular to the first: z comes from the cross
        // product and y is then rebuilt from z and x. The two must not be parallel, or the cross
        // product has no length to normalize.
        const Vector3 jz = glm::normalize(glm::cross(jx, c.secondaryAxis));
        const Quaternion axes = glm::quat_cast(glm::mat3(jx, glm::cross(jz, jx), jz));
        // With x right and y up the joint axes are the identity, so a 45 degree target about x
        // gives -45 degrees about x. In the turned case joint x lies along forward, so 50 degrees
        // about x becomes -50 degrees about world forward.
        const Quaternion expected = axes * glm::inverse(c.target) * glm::inverse(axes);
        // The limb started unrotated and the shoulder never turns, so the world rotation is also
        // the rotation relative to the start.
        EXPECT_LT(AngleBetween(arm.limb->transform()->rotation(), expected), 2.0f);
        // Held, not passing through: it stays there.
        RunSeconds(1.0f);
        EXPECT_LT(AngleBetween(arm.limb->transform()->rotation(), expected), 2.0f);
    }
}

TEST_F(ConfigurableJointTest, TheTargetIsRelativeToTheStartingPoseAndTheConnectedBody) {
    // Both start turned by 90 degrees about y, and the shoulder keeps turning: identity holds the starting offset.
    Arm arm = MakeArm({0.0f, 5.0f, 0.0f}, {2000.0f, 100.0f});
    const Quaternion start = glm::angleAxis(glm::radians(90.0f), Vec3::up);
    // This must come before the first step, so that 90 degrees is the pose the joint starts from.
    // The anchor lies on the limb's y axis, so turning about y does not move it.
    arm.limb->transform()->SetRotation(start);
    Run(1);
    // The shoulder turns 0.3 a step, 30 in all. A drive that held the limb to the world instead of
    // to the shoulder would miss the 2 degree tolerance below by far.
    for (int i = 0; i < 100; ++i) {
        arm.shoulder->transform()->Rotate({0.0f, 0.3f, 0.0f}, true);
        Run(1);
    }
    RunSeconds(1.0f);
    const Quaternion relative =
        glm::inverse(arm.shoulder->transform()->rotation()) * arm.limb->transform()->rotation();
    EXPECT_LT(AngleBetween(relative, start), 2.0f);
}

TEST_F(ConfigurableJointTest, AWeakDriveIsCutToItsMaximumForce) {
    JointDrive weak{2000.0f, 100.0f, 0.05f};
    Arm arm = MakeArm({0.0f, 5.0f, 0.0f}, weak);
    // Gravity's torque at angle a is 1 * 9.81 * 0.25 * sin(a), about 2.45 * sin(a), so 0.05
    // balances it near 1.2 degrees. Without the cap the 2000 spring would carry the limb close to
    // 80, so the 10 degree bound tells the two apart.
    arm.joint->targetRotation = glm::angleAxis(glm::radians(-80.0f), Vec3::forward);
    RunSeconds(3.0f);
    // 0.05 N*m cannot lift a 1 kg limb whose centre hangs 0.25 m below the joint: it stays near hanging.
    EXPECT_LT(AngleBetween(arm.limb->transform()->rotation(), kIdentityRotation), 10.0f);
}

TEST_F(ConfigurableJointTest, AnchorsStayTogetherAndLimitsHold) {
    Arm arm = MakeArm({0.0f, 5.0f, 0.0f}, {});
    // Only rotation about z is left, so the sideways push below can swing the limb in one plane
    // only.
    arm.joint->angularXMotion = arm.joint->angularYMotion = ConfigurableJointMotion::Locked;
    arm.joint->angularZMotion = ConfigurableJointMotion::Limited;
    arm.joint->angularZLimit = 20.0f;
    // Rejoin so the joint is rebuilt with the new limits.
    arm.joint->SetEnabled(false);
    arm.joint->SetEnabled(true);
    Run(1);
    // At 6 m/s the limb has energy to climb v * v / (2 * 9.81), about 1.8 m, while 20 degrees
    // lifts its centre by only 0.015 m. Gravity cannot stop it in time, so the limit has to.
    arm.limb->GetComponent<Rigidbody>()->SetVelocity({6.0f, 0.0f, 0.0f});
    float widest = 0.0f;
    for (int i = 0; i < 150; ++i) {
        Run(1);
        // Both anchor points are taken to world space, each through its own body. A joint that
        // holds keeps them at the same place, even at the moment the limb strikes its limit.
        const Vector3 anchor = arm.limb->transform()->TransformPoint({0.0f, 0.25f, 0.0f});
        const Vector3 held = arm.shoulder->transform()->TransformPoint(arm.joint->connectedAnchor);
        ASSERT_LT(glm::length(anchor - held), 0.02f) << "step " << i;
        // This is the whole angle from the starting pose, so a turn about the locked x or y axis
        // would count too.
        widest = std::max(widest, AngleBetween(arm.limb->transform()->rotation(), kIdentityRotation));
    }
    EXPECT_GT(widest, 15.0f) << "it did swing";
    EXPECT_LT(widest, 23.0f) << "but not past its limit";
}

TEST_F(ConfigurableJointTest, ANewTargetWakesASleepingLimb) {
    Arm arm = MakeArm({0.0f, 5.0f, 0.0f}, {2000.0f, 100.0f});
    RunSeconds(2.0f);
    // The limb has to be asleep here, or the rest of the test would prove nothing about waking.
    ASSERT_TRUE(arm.limb->GetComponent<Rigidbody>()->IsSleeping());
    // Nothing but the target changes: no call wakes the body by hand.
    arm.joint->targetRotation = glm::angleAxis(glm::radians(40.0f), Vec3::right);
    RunSeconds(2.0f);
    EXPECT_LT(AngleBetween(arm.limb->transform()->rotation(), glm::angleAxis(glm::radians(-40.0f), Vec3::right)),
              2.0f);
}

TEST_F(ConfigurableJointTest, AJointWithoutItsOwnBodyOrJoinedToItselfIsRefusedWithAMessage) {
    LogCapture capture;
    GameObject* lonely = scene.CreateGameObject("lonely");
    lonely->AddComponent<ConfigurableJoint>();
    GameObject* selfish = MakeBox(scene, "selfish", {0.0f, 5.0f, 0.0f}, Vector3(1.0f), true);
    selfish->AddComponent<ConfigurableJoint>()->SetConnectedBody(selfish->GetComponent<Rigidbody>());
    // Several steps are run so that a message repeated on every step would push the error count
    // past two.
    Run(3);
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "ConfigurableJoint on 'lonely': there is no Rigidbody"));
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "ConfigurableJoint on 'selfish': connectedBody is the joint's own"));
    EXPECT_EQ(capture.Count(LogLevel::Error), 2) << "each said once";
    EXPECT_LT(selfish->transform()->position().y, 5.0f) << "the body still falls freely";
}

TEST_F(ConfigurableJointTest, ASoftDriveSettlesOnItsTargetWithoutBlowingUp) {
    // A spring with almost no damper on a heavy limb: too soft for the solver's motor, so it is pushed by plain
    // torques; left alone with its drag it comes to rest on the target, as a stiff drive does at once.
    for (const Vector3 euler : {Vector3(40, 0, 0), Vector3(0, 0, -50), Vector3(0, 60, 0), Vector3(25, 15, -30)}) {
        SCOPED_TRACE(::testing::PrintToString(euler));
        Arm arm = MakeArm({0.0f, 5.0f, 0.0f}, {3.0f, 0.02f});
        auto* limb = arm.limb->GetComponent<Rigidbody>();
        // Without gravity the only rest position is the target itself; a spring of 3 would sag
        // visibly under the limb's weight.
        limb->SetUseGravity(false);
        // The drive's damper of 0.02 takes out very little energy, so this drag is what ends the
        // swinging within the 500 steps.
        limb->SetAngularDrag(2.0f);
        const Quaternion target = EulerToQuaternion(euler);
        arm.joint->targetRotation = target;
        float fastest = 0;
        for (int i = 0; i < 500; ++i) {
            Run(1);
            fastest = std::max(fastest, glm::length(limb->angularVelocity()));
        }
        EXPECT_LT(fastest, 20.0f);
        EXPECT_LT(AngleBetween(arm.limb->transform()->rotation(), glm::inverse(target)), 3.0f);
        // Every round builds its arm at the same place, so the old one has to be gone before the
        // next is made.
        for (GameObject* go : {arm.shoulder, arm.limb}) Destroy(go);
        Run(1);
    }
}

TEST_F(ConfigurableJointTest, AFreeFlyingBodyKeepsOnlyTheAngularPartAndAWeakDamperOnAHeavyBodyStaysSane) {
    // A wide, heavy block jointed to a kinematic anchor with all linear motion free, kicked hard: it flies off the
    // anchor (free linear axes) while the drive turns it, and however weak the damper it never blows up.
    for (float damper : {5.0f, 1.0f, 0.3f, 0.05f}) {
        SCOPED_TRACE(damper);
        GameObject* anchor = MakeBox(scene, "anchor", {0, 5, 0}, Vector3(0.1f), true);
        anchor->GetComponent<Rigidbody>()->SetIsKinematic(true);
        GameObject* block = MakeBox(scene, "block", {0, 5, 0}, {0.6f, 0.34f, 0.3f}, true);
        auto* joint = block->AddComponent<ConfigurableJoint>();
        joint->xMotion = joint->yMotion = joint->zMotion = ConfigurableJointMotion::Free;
        joint->angularXDrive = joint->angularYZDrive = {0.3f, damper};
        joint->SetConnectedBody(anchor->GetComponent<Rigidbody>());
        Run(1);
        auto* body = block->GetComponent<Rigidbody>();
        // The starting speed is sqrt(6 * 6 + 20 * 20), about 20.9, just under the bound of 21.
        // Gravity first slows the climb, so any real gain in speed must have come from the joint.
        // At 20 m/s along z the block is well past 15 m after the 50 steps.
        body->SetVelocity({0, 6, 20});
        body->SetAngularVelocity({3, 5, -4});
        float fastest = 0;
        for (int i = 0; i < 50; ++i) {
            Run(1);
            fastest = std::max(fastest, glm::length(body->velocity()));
        }
        EXPECT_LE(fastest, 21.0f);
        EXPECT_GT(block->transform()->position().z, 15.0f) << "nothing holds it to the anchor";
        for (GameObject* go : {anchor, block}) Destroy(go);
        Run(1);
    }
}

class RagdollTest : public PhysicsTest {
protected:
    std::vector<GameObject*> limbs;
    // Adds a new floor and replaces the limbs list on each call, so a test that calls it again
    // must clear the scene first. One step runs before the launch, and only the hips are given
    // speed; the joints have to drag the other bodies along.
    void Drop(Vector3 offset, Vector3 launch, Vector3 spin, ragdoll::Drives drives = {}) {
        Floor();
        limbs = ragdoll::Build(scene, offset, drives);
        auto* hips = limbs[0]->GetComponent<Rigidbody>();
        Run(1);
        hips->SetVelocity(launch);
        hips->SetAngularVelocity(spin);
    }
};

TEST_F(RagdollTest, AChainOfElevenBodiesStaysSaneForSixtySeconds) {
    Drop({0.0f, 2.0f, 0.0f}, {3.0f, 6.0f, 8.0f}, {4.0f, 0.0f, 6.0f});
    ASSERT_EQ(world.bodyCount(), 11);
    // Ten joints for eleven bodies make a tree: each limb but one hangs from another, with no
    // closed loops. The floor does not count as a body.
    ASSERT_EQ(world.jointCount(), 10);
    float fastest = 0.0f;
    for (int i = 0; i < 3000; ++i) {
        Run(1);
        for (GameObject* limb : limbs) {
            const Vector3 v = limb->GetComponent<Rigidbody>()->velocity();
            // Checked at each step because std::max keeps its first argument when the second is
            // NaN, so a broken velocity would never show in the fastest speed.
            ASSERT_TRUE(Finite(v) && Finite(limb->transform()->position())) << limb->name << " at step " << i;
            fastest = std::max(fastest, glm::length(v));
        }
    }
    EXPECT_LE(fastest, 100.0f);
    EXPECT_GT(limbs[0]->transform()->position().y, 0.0f) << "still on the floor, not through it";
}

TEST_F(RagdollTest, ALandedRagdollsHipsReadStillWithinTwoSecondsOfLanding) {
    struct Case {
        const char* name;
        Vector3 offset;
        Vector3 launch;
        Vector3 spin;
        ragdoll::Drives drives;
    };
    // The first four cases vary the launch under default drives; the last three vary drive
    // strength, down to none at all, where only the joints hold the limbs together.
    const Case cases[] = {
        {"dropped", {0.0f, 0.5f, 0.0f}, Vector3(0.0f), Vector3(0.0f), {}},
        {"launched forward", {0.0f, 0.2f, 0.0f}, {0.0f, 5.0f, 5.0f}, Vector3(0.0f), {}},
        {"launched high and spinning", {0.0f, 0.2f, 0.0f}, {2.0f, 7.0f, 4.0f}, {3.0f, 1.0f, -4.0f}, {}},
        {"launched far", {0.0f, 0.2f, 0.0f}, {0.0f, 6.0f, 9.0f}, {0.0f, 0.0f, 2.0f}, {}},
        {"soft drives", {0.0f, 0.2f, 0.0f}, {0.0f, 5.0f, 5.0f}, Vector3(0.0f), {20.0f, 1.0f}},
        {"stiff drives", {0.0f, 0.2f, 0.0f}, {1.0f, 6.0f, 5.0f}, Vector3(0.0f), {2000.0f, 80.0f}},
        {"no drives", {0.0f, 0.2f, 0.0f}, {0.0f, 5.0f, 5.0f}, Vector3(0.0f), {0.0f, 0.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Drop(c.offset, c.launch, c.spin, c.drives);
        // Landing is the first touch of any limb: a ragdoll held upright by its drives may land on its feet.
        std::vector<ContactRecorder*> logs;
        for (GameObject* limb : limbs) logs.push_back(limb->AddComponent<ContactRecorder>());
        auto touched = [&] {
            for (ContactRecorder* log : logs)
                if (log->Count("enter") > 0) return true;
            return false;
        };
        auto* hips = limbs[0]->GetComponent<Rigidbody>();
        // -1 means not yet seen. The loop ends at the first still reading, or after 500 steps with
        // the value still negative.
        float landed = -1.0f, still = -1.0f;
        for (int i = 1; i <= 500 && still < 0; ++i) {
            Run(1);
            const float t = i * kStep;
            if (landed < 0 && touched()) landed = t;
            // Slow readings before landing are ignored, since the hips can be almost still in the
            // air too. Landing is set first, so one step may count as both.
            if (landed >= 0 && glm::length(hips->velocity()) <= 0.01f) still = t;
        }
        ASSERT_GE(landed, 0.0f) << "the ragdoll touched the floor";
        ASSERT_GE(still, 0.0f) << "the hips never read still";
        EXPECT_LE(still - landed, 2.0f);
        // This takes the floor along with the limbs, because Drop adds a new floor for the next
        // case.
        for (GameObject* go : scene.roots()) Destroy(go);
        Run(1);
    }
}

}  // namespace
}  // namespace physics_test
