// The racer body on the real Bullet world: the flight and standing settings of every joint, the stop watch armed by
// the track, the stand-up at the landing spot and the hand-over to the landing rule one second later, the follow
// target, the victory and the removal after a fall.
#include "subsystems/racer/RagdollManager.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "engine/log/LogCapture.h"
#include "subsystems/racer/RacerFixture.h"

namespace racer_test {
namespace {

// Puts a racer on slabs in a live scene, calls the manager's launch, stand-up, win and fall
// directly, and reads back joints, bodies, triggers and log lines. In the landing tests the chain
// is contact, waitingForStop, logged speeds falling to 0.01, the stand-up, then stopped.raised a
// second later. Slabs are added before the racer so that its first frames have a surface below. A
// LogCapture has to be open before the frames whose lines are judged. Many checks follow a manager
// call with no frame between, so they see what the call did, not what physics made of it.
constexpr std::string_view kSpeedLine = "bodyVelocity > ";

// The tolerance applies to each axis on its own, not to the distance between the points. A
// tolerance of 0 demands equal components, which the tests use for values that must not have been
// touched at all.
void ExpectNear(Vector3 actual, Vector3 expected, float tolerance, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, tolerance) << what << " x";
    EXPECT_NEAR(actual.y, expected.y, tolerance) << what << " y";
    EXPECT_NEAR(actual.z, expected.z, tolerance) << what << " z";
}

// The speeds written by the stop watch, in order.
std::vector<float> LoggedSpeeds(const engine::LogCapture& capture) {
    std::vector<float> speeds;
    // Lines of another level or with another prefix are skipped. What follows the prefix is parsed
    // as a number, so "bodyVelocity > 0.25" yields 0.25; std::stof throws if no number stands
    // there, which fails the test.
    for (const engine::LogLine& line : capture.lines())
        if (line.level == engine::LogLevel::Info && line.text.starts_with(kSpeedLine))
            speeds.push_back(std::stof(line.text.substr(kSpeedLine.size())));
    return speeds;
}

class RagdollManagerTest : public RacerFixture {
protected:
    // Standing on the ground, launched once the scene has run its first frames.
    void Launch() {
        // The 0.2 s run is ten frames of 0.02 s. No frame follows StartProject, so a test that
        // needs the body in the air has to run some itself.
        AddSlab("Ground");
        BuildRacer();
        Run(0.2f);
        manager->StartProject();
    }
    // Reads the enabled flag of the limb's CopyLimb, which is switched off in flight and on again
    // by ResetJoints(false).
    bool LimbFollowing(const std::string& name) const { return Live(Limb(name).GetComponent<CopyLimb>()).enabled(); }
};

// ---- the two settings, joint by joint ----------------------------------------------------------------------------

class JointSettingTest : public RagdollManagerTest, public ::testing::WithParamInterface<JointSpec> {};

TEST_P(JointSettingTest, ALaunchGivesTheJointItsFlightSetting) {
    const JointSpec& spec = GetParam();
    Launch();
    const engine::ConfigurableJoint& joint = JointOf(spec.name);
    // Shoulders have a flight spring of their own; the other joints share kFlexability. Both
    // drives are expected to get the same value, whatever they had in the scene.
    const float spring = spec.shoulder ? kShoulderSpring : kFlexability;
    EXPECT_FLOAT_EQ(joint.angularXDrive.positionSpring, spring);
    EXPECT_FLOAT_EQ(joint.angularYZDrive.positionSpring, spring);
    EXPECT_FLOAT_EQ(joint.angularXDrive.positionDamper, kDamper) << "dampers stay";
    EXPECT_FLOAT_EQ(joint.angularYZDrive.positionDamper, kDamper);
    const engine::Rigidbody& body = Live(joint.GetComponent<engine::Rigidbody>());
    // The hips stay at mass 1 while the other bodies take kFlightMass. Wrapping the name in
    // std::string makes this a comparison of text.
    EXPECT_FLOAT_EQ(body.mass(), std::string(spec.name) == "Hips" ? 1.0f : kFlightMass);
    EXPECT_FLOAT_EQ(body.drag(), 0.0f);
    EXPECT_FLOAT_EQ(body.angularDrag(), 0.05f);
    EXPECT_FALSE(LimbFollowing(spec.name)) << "no limb following in flight";
}

TEST_P(JointSettingTest, TheStandUpAfterALaunchGivesTheJointItsRecordedSpringAndTheStandingSetting) {
    const JointSpec& spec = GetParam();
    Launch();
    // Five frames of flight come first, so the stand-up has to undo settings that were really in
    // use.
    Run(0.1f);
    manager->ResetJoints(false);
    const engine::ConfigurableJoint& joint = JointOf(spec.name);
    // Both drives take the recorded YZ spring, so a joint whose X spring differed in the scene now has YZ's.
    EXPECT_FLOAT_EQ(joint.angularXDrive.positionSpring, spec.springYZ);
    EXPECT_FLOAT_EQ(joint.angularYZDrive.positionSpring, spec.springYZ);
    const engine::Rigidbody& body = Live(joint.GetComponent<engine::Rigidbody>());
    EXPECT_FLOAT_EQ(body.mass(), 1.0f);
    EXPECT_FLOAT_EQ(body.drag(), 3.0f);
    EXPECT_FLOAT_EQ(body.angularDrag(), 3.0f);
    EXPECT_TRUE(LimbFollowing(spec.name));
}

INSTANTIATE_TEST_SUITE_P(Joints, JointSettingTest, ::testing::ValuesIn(kJoints),
                         [](const ::testing::TestParamInfo<JointSpec>& joint) {
                             std::string name = joint.param.name;
                             // Test names may hold only letters, digits and underscores, so
                             // "Leg.L" becomes "LegL". Two joints whose names differ only in dots
                             // would collide.
                             std::erase(name, '.');
                             return name;
                         });

TEST_F(RagdollManagerTest, ALaunchRecordsTheSpringsInJointOrderSwitchesThePushOffAndLaunchesTheHip) {
    AddSlab("Ground");
    BuildRacer();
    Run(0.2f);
    EXPECT_EQ(manager->recordedSprings(), nullptr) << "no record before the first launch";
    engine::LogCapture capture;
    manager->StartProject();

    // The count is checked as well as the text, so an extra line written during a launch fails
    // here.
    EXPECT_EQ(capture.lines().size(), 1u);
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Info, "AI StartProject"));
    ASSERT_NE(manager->recordedSprings(), nullptr);
    // The expected record is built in kJoints order, and comparing vectors checks order as well as
    // values. The table must therefore list the joints as the hierarchy does.
    std::vector<float> sceneSprings;
    for (const JointSpec& s : kJoints) sceneSprings.push_back(s.springYZ);
    EXPECT_EQ(*manager->recordedSprings(), sceneSprings) << "active joints only, in hierarchy order";
    ExpectNear(HipsPush(), Vector3(0.0f), 0.0f, "hips push");
    // No frame has run since the launch, so neither gravity nor contact has changed the velocity
    // yet.
    ExpectNear(hipBody->velocity(), kLaunch * kLaunchFactor, 1e-5f, "Projectile launched the hip");
    EXPECT_TRUE(manager->startFollow);

    // What is not a joint of the body keeps its own values.
    const engine::ConfigurableJoint& unused = Live(spare->GetComponent<engine::ConfigurableJoint>());
    EXPECT_FLOAT_EQ(unused.angularYZDrive.positionSpring, kSpareSpring);
    EXPECT_FLOAT_EQ(Live(chest->GetComponent<engine::Rigidbody>()).mass(), kChestMass);
}

TEST_F(RagdollManagerTest, TheStandUpPushesTheHipsUpAgainAndEachLaunchStartsANewRecord) {
    Launch();
    Run(0.1f);
    manager->ResetJoints(false);
    ExpectNear(HipsPush(), {0.0f, 80.0f, 0.0f}, 0.0f, "hips push");

    // Only the YZ spring is changed, between a stand-up and the next launch. The second launch has
    // to read 250 from the joint itself and not reuse the first record.
    JointOf("Leg.L").angularYZDrive.positionSpring = 250.0f;
    manager->StartProject();
    ASSERT_NE(manager->recordedSprings(), nullptr);
    EXPECT_EQ(manager->recordedSprings()->size(), kJoints.size()) << "the old record is replaced, not extended";
    // Index 1 is Leg.L in hierarchy order. Had the second launch appended to the old record, this
    // entry would still hold the scene's spring.
    EXPECT_FLOAT_EQ(manager->recordedSprings()->at(1), 250.0f);
    manager->ResetJoints(false);
    // The X drive was never set to 250 by the test, so finding it there shows that the stand-up
    // copies the recorded YZ spring to both drives.
    EXPECT_FLOAT_EQ(JointOf("Leg.L").angularXDrive.positionSpring, 250.0f);
}

TEST_F(RagdollManagerTest, AStandUpBeforeAnyLaunchKeepsTheSpringsTheSceneGave) {
    AddSlab("Ground");
    BuildRacer();
    Frame();
    // With no record to restore from, the stand-up leaves X and YZ springs at their separate scene
    // values, yet still sets the mass, the limb following and the push on the hips.
    manager->ResetJoints(false);
    EXPECT_EQ(manager->recordedSprings(), nullptr);
    for (const JointSpec& spec : kJoints) {
        const engine::ConfigurableJoint& joint = JointOf(spec.name);
        EXPECT_FLOAT_EQ(joint.angularXDrive.positionSpring, spec.springX) << spec.name;
        EXPECT_FLOAT_EQ(joint.angularYZDrive.positionSpring, spec.springYZ) << spec.name;
        EXPECT_FLOAT_EQ(Live(joint.GetComponent<engine::Rigidbody>()).mass(), 1.0f) << spec.name;
        EXPECT_TRUE(LimbFollowing(spec.name)) << spec.name;
    }
    ExpectNear(HipsPush(), {0.0f, 80.0f, 0.0f}, 0.0f, "hips push");
}

// ---- the stop watch ----------------------------------------------------------------------------------------------

struct ContactCase {
    // Used three ways: as the slab's tag, in failure messages and as the test's name suffix, so it
    // must be unique and free of punctuation.
    const char* tag;
    bool racer;  // the touched object is a moving body (another racer's) rather than a piece of the track
    // Whether touching this object is expected to set waitingForStop.
    bool arms;
};

class StopWatchTest : public RagdollManagerTest, public ::testing::WithParamInterface<ContactCase> {};

TEST_P(StopWatchTest, OnlyATileTheGroundOrATurningPieceUnderTheHipArmsTheStopWatch) {
    const ContactCase& c = GetParam();
    GameObject* below = AddSlab(c.tag);
    // Kinematic, so the slab counts as a body but is not pulled down by gravity and stays under
    // the racer.
    if (c.racer) below->AddComponent<engine::Rigidbody>()->SetIsKinematic(true);
    BuildRacer(Lying());
    engine::LogCapture capture;
    // RunUntil reports whether the condition came true within the time given, so the same call
    // serves surfaces that arm the watch and those that do not.
    const bool armed = RunUntil([&] { return manager->waitingForStop(); }, 0.5f);
    EXPECT_EQ(armed, c.arms) << c.tag;
    if (c.arms) {
        EXPECT_FALSE(LoggedSpeeds(capture).empty()) << "the watched body's speed is written every frame";
        return;
    }
    // Longer than the one-second delay before the landing rule, so a hand-over started by mistake
    // would have shown up in stopped.raised by the end.
    Run(1.5f);
    EXPECT_FALSE(manager->waitingForStop());
    EXPECT_TRUE(LoggedSpeeds(capture).empty()) << c.tag << ": nothing is watched";
    EXPECT_EQ(stopped.raised, 0) << c.tag;
}

INSTANTIATE_TEST_SUITE_P(Surfaces, StopWatchTest,
                         ::testing::Values(ContactCase{"Tile", false, true}, ContactCase{"Ground", false, true},
                                           ContactCase{"Turn", false, true}, ContactCase{"Target", false, false},
                                           ContactCase{"Enemy", true, false}, ContactCase{"Player", true, false},
                                           ContactCase{"Untagged", false, false}),
                         [](const ::testing::TestParamInfo<ContactCase>& surface) {
                             return std::string(surface.param.tag);
                         });

TEST_F(RagdollManagerTest, ABodyStillSlidingFasterThanTheLimitIsNotStoodUpNorHandedOver) {
    AddSlab("Ground");
    BuildRacer(Lying());
    ASSERT_TRUE(RunUntil([&] { return manager->waitingForStop(); }, 0.5f));
    // Taken after the watch is armed, as the height a body that is not stood up has to keep.
    const float rootHeight = root->transform()->position().y;

    std::vector<engine::Rigidbody*> bodies;
    ragdoll->GetComponentsInChildren(bodies);
    engine::LogCapture capture;
    constexpr int kFrames = 100;
    for (int i = 0; i < kFrames; ++i) {
        // Set again before each frame on all the bodies, because contact and drag would otherwise
        // slow them. 0.5 m/s is fifty times the limit of 0.01, so the watch must go on for all 100
        // frames.
        for (engine::Rigidbody* body : bodies) body->SetVelocity({0.5f, 0.0f, 0.0f});  // kept sliding on the ground
        Frame();
    }
    const std::vector<float> speeds = LoggedSpeeds(capture);
    EXPECT_EQ(static_cast<int>(speeds.size()), kFrames) << "one line per watched frame";
    for (float speed : speeds) EXPECT_GT(speed, 0.01f);
    EXPECT_TRUE(manager->waitingForStop());
    // This check gives the next one its meaning: if the lying height equalled kStandHeight, an
    // unchanged height would not prove that no stand-up took place.
    EXPECT_NE(root->transform()->position().y, kStandHeight) << "not stood up";
    EXPECT_NEAR(root->transform()->position().y, rootHeight, 1e-6f);
    EXPECT_EQ(stopped.raised, 0);

    // Left alone it comes to rest, stands up and is handed over.
    ASSERT_TRUE(RunUntil([&] { return !manager->waitingForStop(); }, 5.0f));
    // The same capture is still open, so the last entry is the speed that ended the watch. It is
    // logged even on the frame that finds the body at rest.
    EXPECT_LE(LoggedSpeeds(capture).back(), 0.01f);
    // 52 frames, just past the one-second delay.
    Run(1.04f);
    EXPECT_EQ(stopped.raised, 1);
}

TEST_F(RagdollManagerTest, ALaunchedBodyLandsComesToRestStandsUpAndIsHandedOverOneSecondLater) {
    Launch();
    // Drops triggers set up to now, so the later check for a single "idle" sees what the stand-up
    // set.
    ClearTriggers();
    engine::LogCapture capture;
    ASSERT_TRUE(RunUntil([&] { return manager->waitingForStop(); }, 3.0f)) << "the hip touched the ground";
    EXPECT_FALSE(LimbFollowing("Leg.L"));
    EXPECT_TRUE(manager->startFollow);

    Vector3 hipBefore = hips->transform()->position();
    // Noted before the stand-up because the target takes its x and z from the hip but keeps its
    // own height.
    const float followHeight = follow->transform()->position().y;
    bool stood = false;
    for (int i = 0; i < 250 && !stood; ++i) {
        // Read again before each frame, since the stand-up itself moves the hip. When the loop
        // ends this holds the position just before the frame that stood the body up. 250 frames of
        // 0.02 s make the 5 s limit.
        hipBefore = hips->transform()->position();
        Frame();
        stood = !manager->waitingForStop();
    }
    ASSERT_TRUE(stood) << "came to rest within 5 s";
    const std::vector<float> speeds = LoggedSpeeds(capture);
    ASSERT_FALSE(speeds.empty());
    EXPECT_LE(speeds.back(), 0.01f);
    // Checks all speeds but the last, so the stand-up came on the first frame at or below the
    // limit. Writing i + 1 < size() instead of i < size() - 1 avoids unsigned wrap-around on an
    // empty list.
    for (size_t i = 0; i + 1 < speeds.size(); ++i) EXPECT_GT(speeds[i], 0.01f) << "frame " << i;

    // Upright at the landing spot: the hip moved at most 0.01 m/s * 0.02 s during the last frame.
    ExpectNear(root->transform()->position(), {hipBefore.x, kStandHeight, hipBefore.z}, 1e-3f, "first child");
    EXPECT_FLOAT_EQ(root->transform()->position().y, kStandHeight);
    ExpectNear(hips->transform()->localPosition(), Vector3(0.0f), 0.0f, "hip local position");
    EXPECT_EQ(hips->transform()->localRotation(), engine::kIdentityRotation) << "upright, facing the racer's way";
    const Vector3 hip = hips->transform()->position();
    ExpectNear(follow->transform()->position(), {hip.x, followHeight, hip.z - kZOriginal}, 1e-5f, "follow");
    EXPECT_FALSE(manager->startFollow);
    EXPECT_TRUE(LimbFollowing("Leg.L"));
    EXPECT_TRUE(LimbFollowing("Arm.R"));
    EXPECT_EQ(SetTriggers(), std::vector<std::string>{"idle"});

    // 48 frames give 0.96 s and three more give 1.02 s, so the two checks bracket the one-second
    // delay without depending on the exact frame.
    Run(0.96f);
    EXPECT_EQ(stopped.raised, 0) << "the landing rule waits one second";
    Run(0.06f);
    EXPECT_EQ(stopped.raised, 1) << "PlayerStopped found the ground under the racer";
    Run(1.0f);
    EXPECT_EQ(stopped.raised, 1) << "once";
}

// ---- the follow target -------------------------------------------------------------------------------------------

class FollowTest : public RagdollManagerTest, public ::testing::WithParamInterface<float> {};

TEST_P(FollowTest, TheTargetStaysBehindTheHipAlongTheRootsForwardAxisAtItsOwnHeight) {
    const float yaw = GetParam();
    AddSlab("Ground");
    BuildRacer({{0.0f, -0.05f, 0.0f}, {0.0f, yaw, 0.0f}});
    // The root's forward axis on the ground plane. A yaw of 90 gives (1, 0, 0), so the target
    // belongs at hip.x - kZOriginal with the hip's own z; 225 gives about (-0.71, 0, -0.71).
    const Vector3 n{std::sin(glm::radians(yaw)), 0.0f, std::cos(glm::radians(yaw))};
    const float height = kRacerOrigin.y + kFollowLocal.y;
    // Reads the hip afresh on each call, so the same check serves a standing, a flying and a
    // stood-up racer.
    const auto expectBehind = [&](const std::string& when) {
        const Vector3 hip = hips->transform()->position();
        ExpectNear(follow->transform()->position(), {hip.x - n.x * kZOriginal, height, hip.z - n.z * kZOriginal},
                   1e-4f, when);
    };
    expectBehind("placed when created");

    const Vector3 placed = follow->transform()->position();
    Run(0.2f);
    // Zero tolerance: the target must not be moved at all here, even if physics shifts the hip
    // slightly.
    ExpectNear(follow->transform()->position(), placed, 0.0f, "still while standing");

    manager->StartProject();
    for (int i = 0; i < 15; ++i) {
        Frame();
        expectBehind("in flight, frame " + std::to_string(i));
    }

    // Must be read before the stand-up, which moves the root to this x and z.
    const Vector3 hip = hips->transform()->position();
    manager->ResetJoints(false);
    ExpectNear(root->transform()->position(), {hip.x, kStandHeight, hip.z}, 1e-5f, "first child at the hip");
    ExpectNear(hips->transform()->position(), {hip.x, kStandHeight, hip.z}, 1e-5f, "hip");
    // No frame has run since ResetJoints, so the stand-up itself places the target once more
    // before following ends.
    expectBehind("after the stand-up");
    EXPECT_FALSE(manager->startFollow);
}

// Along z, along x, and a diagonal with both parts negative, so a swapped axis or a lost sign
// shows up.
INSTANTIATE_TEST_SUITE_P(RootYaws, FollowTest, ::testing::Values(0.0f, 90.0f, 225.0f));

// ---- victory and fall --------------------------------------------------------------------------------------------

TEST_F(RagdollManagerTest, AWinShowsTheAnimatedModelThatTurnsJumpsOntoTheChairPointAndCheersTwice) {
    AddSlab("Ground");
    GameObject* chair = scene.CreateGameObject("Seat");
    chair->SetTag("ChairPoint");
    const Vector3 seat{2.0f, 1.0f, 6.0f};
    chair->transform()->SetPosition(seat);
    BuildRacer({{0.0f, -0.05f, 0.0f}, {0.0f, 30.0f, 0.0f}});
    Run(0.2f);
    manager->StartProject();
    // The win comes while the stop watch is armed; the last part of the test relies on this to
    // show that a win ends the watch.
    ASSERT_TRUE(RunUntil([&] { return manager->waitingForStop(); }, 3.0f));
    ClearTriggers();

    engine::LogCapture capture;
    manager->OnWin();
    EXPECT_TRUE(manager->hasWon());
    EXPECT_FALSE(root->activeSelf());
    ExpectNear(hipBody->velocity(), Vector3(0.0f), 0.0f, "hip velocity");
    // Read before any frame runs, so this is where the jump starts. The root is inactive by now
    // but its transform can still be read.
    const Vector3 start = animated->transform()->position();
    ExpectNear(start, root->transform()->position(), 1e-6f, "the model where the root was");
    EXPECT_LT(engine::AngleBetween(animated->transform()->localRotation(), root->transform()->localRotation()), 1e-3f);
    EXPECT_TRUE(animatedMesh->enabled());
    EXPECT_EQ(SetTriggers(), (std::vector<std::string>{"idle", "cheer"})) << "the stand-up's idle and the first cheer";
    EXPECT_FALSE(LimbFollowing("Leg.L")) << "a stand-up without limb following";
    ClearTriggers();

    Run(0.5f);
    const engine::Quaternion turning = animated->transform()->localRotation();
    // A rotation that leaves the up vector in place can only be a yaw.
    ExpectNear(turning * engine::Vec3::up, engine::Vec3::up, 1e-4f, "no pitch or roll while turning");
    // Half a turn either way is as short: only "under way" is asked for.
    EXPECT_GT(engine::AngleBetween(turning, engine::EulerToQuaternion({0, 30, 0})), 10.0f) << "turning";
    EXPECT_GT(engine::AngleBetween(turning, engine::EulerToQuaternion({0, 210, 0})), 10.0f) << "not there yet";
    // Halfway through, the model is more than 0.5 above the higher of the two ends, which a
    // straight line between them could not reach.
    EXPECT_GT(animated->transform()->position().y, std::max(start.y, seat.y) + 0.5f) << "jumping";
    EXPECT_TRUE(SetTriggers().empty());

    // Brings the total to 1.02 s, by which time the jump and the turn are over.
    Run(0.52f);
    ExpectNear(animated->transform()->position(), seat, 1e-4f, "on the chair point");
    const Vector3 euler = animated->transform()->localEulerAngles();
    EXPECT_NEAR(euler.x, 0.0f, 1e-3f);
    // 30 - 180 = -150, which reads as 210 in the range 0 to 360.
    EXPECT_NEAR(euler.y, 210.0f, 1e-3f) << "the root's yaw minus 180 degrees";
    EXPECT_NEAR(euler.z, 0.0f, 1e-3f);
    EXPECT_EQ(SetTriggers(), std::vector<std::string>{"cheer"}) << "the second cheer, on arrival";

    // No per-frame work any more: the stop watch that was armed at the win writes nothing and hands nothing over,
    // and the follow target stays even when asked to follow a moving hip.
    manager->startFollow = true;
    const Vector3 followAt = follow->transform()->position();
    // The hip is moved far off by hand, since a target that stays put beside a resting hip would
    // prove nothing.
    hips->transform()->SetPosition({5.0f, 1.0f, 5.0f});
    Run(2.0f);
    // The capture was opened just before OnWin, so this covers the win as well as the frames after
    // it.
    EXPECT_TRUE(LoggedSpeeds(capture).empty());
    EXPECT_EQ(stopped.raised, 0);
    ExpectNear(follow->transform()->position(), followAt, 0.0f, "follow");
}

TEST_F(RagdollManagerTest, AFallRemovesTheBodyOneSecondLaterNotBefore) {
    AddSlab("Ground");
    BuildRacer();
    Run(0.2f);
    manager->OnFailDown();
    // 48 frames, still short of one second: the root is active and the hip is still a dynamic
    // body. Three more frames pass the mark.
    Run(0.96f);
    EXPECT_TRUE(root->activeSelf());
    EXPECT_FALSE(hipBody->isKinematic());
    Run(0.06f);
    EXPECT_FALSE(root->activeSelf());
    EXPECT_TRUE(hipBody->isKinematic());
}

TEST_F(RagdollManagerTest, TheLevelLoadHandlerChangesNothing) {
    Launch();
    Run(0.1f);
    const Vector3 hip = hips->transform()->position();
    manager->OnLevelLoad();
    EXPECT_TRUE(manager->startFollow);
    EXPECT_NE(manager->recordedSprings(), nullptr);
    EXPECT_FALSE(manager->hasWon());
    // No frame runs between the two readings, so any difference could come only from OnLevelLoad.
    ExpectNear(hips->transform()->position(), hip, 0.0f, "hip");
}

}  // namespace
}  // namespace racer_test
