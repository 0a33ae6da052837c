// Virtual cameras: following and looking at targets with damping, staying put without targets, and the order in
// which extensions are called after each pipeline stage.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/vcam/CameraBrain.h"
#include "engine/vcam/VirtualCamera.h"
#include "engine/vcam/VirtualCameraExtension.h"

using namespace engine;

namespace {

// Drives one virtual camera by moving its target and ticking the engine, then checks the result at
// two points. The camera's own state gives the raw position and orientation, while the brain's
// transform shows what reached the real camera. The first tick of a camera has no previous frame
// and snaps to its goal, so the damping tests spend one tick on settling before they move the
// target. Extensions added to the camera's object are called during the same tick, and the
// recorder keeps what each call saw.
struct StageRecord {
    CameraStage stage;
    Vector3 rawPosition;
    float deltaTime;
};

class StageRecorder : public VirtualCameraExtension {
public:
    std::vector<StageRecord> calls;
    void PostPipelineStageCallback(VirtualCamera&, CameraStage stage, CameraState& state, float dt) override {
        // The position is copied at the time of the call, because the state lives on through the
        // later stages.
        calls.push_back({stage, state.rawPosition, dt});
    }
};

class VirtualCameraTest : public ::testing::Test {
protected:
    VirtualCameraTest() {
        GameObject* real = scene().CreateGameObject("Main Camera");
        real->SetTag("MainCamera");
        real->AddComponent<Camera>();
        brain = real->AddComponent<CameraBrain>();
        target = scene().CreateGameObject("Target")->transform();
        vcam = scene().CreateGameObject("Follow Camera")->AddComponent<VirtualCamera>();
    }
    Scene& scene() { return engine.activeScene(); }

    Engine engine;
    CameraBrain* brain = nullptr;
    Transform* target = nullptr;
    VirtualCamera* vcam = nullptr;
};

// Turns the forward axis by q and measures its heading in the ground plane: +z gives 0 and +x
// gives 90 degrees. Pitch does not change the result unless the view points straight up or down.
float Yaw(Quaternion q) {
    const Vector3 f = q * Vec3::forward;
    return glm::degrees(std::atan2(f.x, f.z));
}

}  // namespace

TEST(DampingFactor, ClosesTheDocumentedShareOfTheGap) {
    struct Case {
        float damping, dt, expected;
    };
    // The rows fit a share of 1 - 0.01^(dt / damping). For damping 2 and dt 1 that is 1 - 0.01^0.5
    // = 0.9. Zero damping and a negative dt are special cases that close the whole gap.
    const Case cases[] = {
        {0, 0.1f, 1},           // no damping snaps
        {1, -1, 1},             // no previous frame snaps
        {1, 1, 0.99f},          // the damping time closes 99%
        {2, 1, 0.9f},           // half the damping time closes 90%
        {1, 0, 0},              // no time closes nothing
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "damping " << c.damping << " dt " << c.dt);
        EXPECT_NEAR(DampingFactor(c.damping, c.dt), c.expected, 1e-5f);
    }
}

TEST_F(VirtualCameraTest, WithoutDampingTheCameraSitsAtTheOffsetFromItsTargetAndFacesIt) {
    target->SetPosition({3, 0, 10});
    vcam->follow = target;
    vcam->lookAt = target;
    vcam->followOffset = {0, 4, -6};
    engine.Tick(1 / 60.f);

    Transform* real = brain->transform();
    // Target (3, 0, 10) plus offset (0, 4, -6) gives (3, 4, 4).
    EXPECT_NEAR(glm::distance(real->position(), Vector3(3, 4, 4)), 0, 1e-4f);
    const Vector3 towards = glm::normalize(target->position() - real->position());
    // Both vectors have unit length, so a dot product of 1 means they point the same way.
    EXPECT_NEAR(glm::dot(real->forward(), towards), 1, 1e-5f);
    // The virtual camera's own object moved with it.
    EXPECT_NEAR(glm::distance(vcam->transform()->position(), Vector3(3, 4, 4)), 0, 1e-4f);
}

TEST_F(VirtualCameraTest, AnOffsetSpaceTurnsTheOffsetWithItsRotation) {
    struct Case {
        float yaw;
        Vector3 expected;
    };
    Transform* space = scene().CreateGameObject("Swing")->transform();
    space->SetPosition({50, 50, 50});  // only its rotation counts
    vcam->follow = target;
    vcam->followOffset = {0, 2, -5};
    vcam->offsetSpace = space;
    // The target stands at the origin, so the raw position is the turned offset itself. A yaw of
    // 90 degrees carries +z to +x, which takes (0, 2, -5) to (-5, 2, 0) and leaves the height
    // alone.
    for (Case c : {Case{0, {0, 2, -5}}, Case{90, {-5, 2, 0}}, Case{180, {0, 2, 5}}}) {
        SCOPED_TRACE(c.yaw);
        space->SetEulerAngles({0, c.yaw, 0});
        engine.Tick(1 / 60.f);
        EXPECT_NEAR(glm::distance(vcam->state().rawPosition, c.expected), 0, 1e-4f);
    }
}

TEST_F(VirtualCameraTest, PositionDampingClosesTheSameShareWhateverTheFrameTime) {
    // After `damping` seconds of following a target that jumped, 99% of the jump is covered, at any frame rate.
    for (float dt : {1 / 60.f, 1 / 30.f, 0.1f, 0.25f}) {
        SCOPED_TRACE(testing::Message() << "dt " << dt);
        target->SetPosition({0, 0, 0});
        vcam->follow = target;
        vcam->followOffset = {0, 0, 0};
        vcam->positionDamping = 0.5f;
        // From the second row on, the camera still stands near x = 9.9 from the row before.
        // Switching it off and on makes it forget that frame, so the return to 0 is a jump and not
        // a damped move.
        vcam->SetEnabled(false);
        vcam->SetEnabled(true);
        engine.Tick(dt);  // a camera that was not live last frame starts at its goal
        EXPECT_NEAR(vcam->state().rawPosition.x, 0, 1e-5f);

        target->SetPosition({10, 0, 0});
        // The frame times give 30, 15, 5 and 2 ticks, each set covering half a second.
        const int frames = static_cast<int>(std::lround(0.5f / dt));
        for (int i = 0; i < frames; ++i) engine.Tick(dt);
        // Shares multiply over ticks, so only the total time counts. At dt 0.25 each tick leaves a
        // tenth of the gap, taking x from 0 to 9 and then 9.9, the same end as 30 short ticks.
        const float covered = 1 - std::pow(0.01f, static_cast<float>(frames) * dt / 0.5f);
        EXPECT_NEAR(vcam->state().rawPosition.x, 10 * covered, 1e-3f);
        // Damping approaches the goal from one side and must not overshoot it.
        EXPECT_LT(vcam->state().rawPosition.x, 10.0f);
    }
}

TEST_F(VirtualCameraTest, AimDampingTurnsTowardsANewDirectionGradually) {
    target->SetPosition({0, 0, 10});
    vcam->lookAt = target;
    vcam->aimDamping = 1;
    engine.Tick(0.1f);
    EXPECT_NEAR(Yaw(vcam->state().rawOrientation), 0, 1e-3f);

    target->SetPosition({10, 0, 0});  // now 90 degrees to the right
    // A quarter of the damping time closes 1 - 0.01^0.25, about 0.68 of the gap. The wide limits
    // below only rule out a snap to 90 degrees and no turn at all.
    engine.Tick(0.5f / 2);
    const float yaw = Yaw(vcam->state().rawOrientation);
    EXPECT_GT(yaw, 5.0f);
    EXPECT_LT(yaw, 85.0f);
    // Five more seconds, five times the damping time, leave practically nothing of the turn.
    for (int i = 0; i < 20; ++i) engine.Tick(0.25f);
    EXPECT_NEAR(Yaw(vcam->state().rawOrientation), 90, 0.1f);
}

TEST_F(VirtualCameraTest, ANewTargetIsACutWhileTheSameTargetMovingIsDamped) {
    vcam->positionDamping = 1;
    vcam->aimDamping = 1;
    vcam->followOffset = {0, 1, -3};
    target->SetPosition({0, 0, 0});
    vcam->follow = target;
    engine.Tick(0.1f);
    Transform* other = scene().CreateGameObject("Next Level's Target")->transform();
    other->SetPosition({40, 0, 40});
    // Both references change in one frame, the aim from no target to one, and both must cut.
    vcam->follow = other;
    vcam->lookAt = other;
    engine.Tick(0.1f);
    // Target (40, 0, 40) plus offset (0, 1, -3) gives (40, 1, 37). With damping, 0.1 s would have
    // closed only about 37% of the way.
    EXPECT_NEAR(glm::distance(vcam->state().rawPosition, Vector3(40, 1, 37)), 0, 1e-4f);
    const Vector3 towards = glm::normalize(other->position() - vcam->state().rawPosition);
    EXPECT_NEAR(glm::dot(vcam->state().rawOrientation * Vec3::forward, towards), 1, 1e-5f);

    other->SetPosition({50, 0, 40});
    engine.Tick(0.1f);
    // About 37% of the 10 unit step puts x near 43.7, while a cut would show 50.
    EXPECT_LT(vcam->state().rawPosition.x, 45.0f) << "the same target moving is followed with damping";
}

TEST_F(VirtualCameraTest, ACameraWhoseTargetsAreTakenAwayStaysWhereItWas) {
    target->SetPosition({0, 0, 5});
    vcam->follow = target;
    vcam->lookAt = target;
    vcam->followOffset = {0, 2, -4};
    engine.Tick(1 / 60.f);
    const Vector3 position = brain->transform()->position();
    const Quaternion rotation = brain->transform()->rotation();

    vcam->follow.Reset();
    vcam->lookAt.Reset();
    for (int i = 0; i < 10; ++i) {
        // The old target keeps moving away, so a camera that still held on to it would drift or
        // turn.
        target->SetPosition(target->position() + Vector3(0, -1, 1));
        engine.Tick(1 / 60.f);
    }
    EXPECT_NEAR(glm::distance(brain->transform()->position(), position), 0, 1e-5f);
    EXPECT_NEAR(AngleBetween(brain->transform()->rotation(), rotation), 0, 0.01f);
}

TEST_F(VirtualCameraTest, ADestroyedTargetCountsAsNoTarget) {
    target->SetPosition({0, 0, 5});
    vcam->follow = target;
    vcam->lookAt = target;
    engine.Tick(1 / 60.f);
    const Vector3 position = brain->transform()->position();
    // The camera's references are deliberately not reset here; they must notice the destruction
    // themselves. The raw `target` pointer must not be used after this point.
    Destroy(target->gameObject());
    engine.Tick(1 / 60.f);
    // The second tick covers a frame that comes after the one in which the destruction was
    // requested.
    engine.Tick(1 / 60.f);
    EXPECT_NEAR(glm::distance(brain->transform()->position(), position), 0, 1e-5f);
}

TEST_F(VirtualCameraTest, ExtensionsAreCalledAfterEachStageInPipelineOrder) {
    auto* recorder = vcam->gameObject()->AddComponent<StageRecorder>();
    target->SetPosition({1, 2, 3});
    vcam->follow = target;
    engine.Tick(0.05f);
    engine.Tick(0.05f);

    const std::vector<CameraStage> order = {CameraStage::Body, CameraStage::Aim, CameraStage::Noise,
                                            CameraStage::Finalize};
    // Two ticks of four stages make 8 calls. This stops the test on a mismatch, because fixed
    // indexes are read below.
    ASSERT_EQ(recorder->calls.size(), 8u);
    for (size_t i = 0; i < recorder->calls.size(); ++i) {
        EXPECT_EQ(recorder->calls[i].stage, order[i % 4]) << "call " << i;
        // The body stage has already placed the camera when its hook runs.
        EXPECT_NEAR(glm::distance(recorder->calls[i].rawPosition, Vector3(1, 2, 3)), 0, 1e-5f);
    }
    // A negative time is the mark for no previous frame, which DampingFactor answers with a full
    // snap. Index 4 is the first call of the second tick, where the real frame time arrives.
    EXPECT_LT(recorder->calls[0].deltaTime, 0) << "the first frame has nothing to damp from";
    EXPECT_FLOAT_EQ(recorder->calls[4].deltaTime, 0.05f);

    recorder->SetEnabled(false);
    engine.Tick(0.05f);
    EXPECT_EQ(recorder->calls.size(), 8u) << "a disabled extension is not called";
}

TEST_F(VirtualCameraTest, AnExtensionThatMovesTheBodyMovesTheRealCamera) {
    struct Lift : VirtualCameraExtension {
        void PostPipelineStageCallback(VirtualCamera&, CameraStage stage, CameraState& state, float) override {
            // Changes the state only after the body stage, so the later stages and the real camera
            // must carry the new height on. The camera has no target here, which leaves the
            // extension as the source of the 7.
            if (stage == CameraStage::Body) state.rawPosition.y = 7;
        }
    };
    vcam->gameObject()->AddComponent<Lift>();
    engine.Tick(1 / 60.f);
    EXPECT_FLOAT_EQ(brain->transform()->position().y, 7);
}
