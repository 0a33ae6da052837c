// The axis lock pins the camera to the reference line at the fixed height, in the body stage only.
#include <gtest/gtest.h>

#include <vector>

#include "subsystems/camera/CameraAxisLock.h"
#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/vcam/CameraBrain.h"
#include "engine/vcam/NoiseChannel.h"
#include "engine/vcam/VirtualCamera.h"

using namespace engine;

namespace {

// Ticks a virtual camera carrying a CameraAxisLock and compares its raw position, and the real
// camera the brain moves, with a point on the reference's forward line. The lock takes the
// camera's z as the distance along that line, drops its x and replaces its y with the fixed
// height. Because it acts in the body stage, noise added later still reaches the real camera.
class CameraAxisLockTest : public ::testing::Test {
protected:
    CameraAxisLockTest() {
        brain = scene().CreateGameObject("Main Camera")->AddComponent<CameraBrain>();
        GameObject* go = scene().CreateGameObject("Locked Camera");
        vcam = go->AddComponent<VirtualCamera>();
        lock = go->AddComponent<CameraAxisLock>();
        reference = scene().CreateGameObject("Reference")->transform();
        lock->followX = reference;
        lock->psition = {123, 7, -45};  // only the height counts
        // A value that would stand out in the results: no expected position contains it.
        lock->m_XPosition = 99;
    }
    Scene& scene() { return engine.activeScene(); }

    Engine engine;
    CameraBrain* brain = nullptr;
    VirtualCamera* vcam = nullptr;
    CameraAxisLock* lock = nullptr;
    Transform* reference = nullptr;
};

}  // namespace

TEST_F(CameraAxisLockTest, TheCameraSitsOnTheReferenceLineAtTheFixedHeight) {
    struct Case {
        float referenceYaw;
        Vector3 cameraAt;
        // The point (0, 7, z) turned by the reference's yaw: at 45 degrees a z of 10 becomes 10 *
        // 0.7071 on both x and z.
        Vector3 expected;
    };
    const std::vector<Case> cases = {
        {0, {4, 1, 12}, {0, 7, 12}},         // facing +z: x pinned to 0, z kept
        {90, {4, 1, 12}, {12, 7, 0}},        // a quarter turn swings the line onto +x
        {180, {-3, 0, 5}, {0, 7, -5}},
        {45, {0, 0, 10}, {7.0710678f, 7, 7.0710678f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "yaw " << c.referenceYaw);
        reference->SetEulerAngles({0, c.referenceYaw, 0});
        vcam->transform()->SetPosition(c.cameraAt);
        engine.Tick(1 / 60.f);
        EXPECT_NEAR(glm::distance(vcam->state().rawPosition, c.expected), 0, 1e-4f);
        // The brain must show the same position, so nothing after the lock may move an unshaken
        // camera.
        EXPECT_NEAR(glm::distance(brain->transform()->position(), c.expected), 0, 1e-4f);
    }
}

TEST_F(CameraAxisLockTest, TheAimNoiseAndFinalStagesAreLeftAlone) {
    for (CameraStage stage : {CameraStage::Aim, CameraStage::Noise, CameraStage::Finalize}) {
        CameraState state;
        state.rawPosition = {1, 2, 3};
        // Differs from the state's position, so the check would notice the state being refilled
        // from the transform as well as being locked.
        vcam->transform()->SetPosition({5, 5, 5});
        // Called directly, without the pipeline, so each stage is tested alone.
        lock->PostPipelineStageCallback(*vcam, stage, state, 0.1f);
        EXPECT_EQ(state.rawPosition, Vector3(1, 2, 3)) << "stage " << static_cast<int>(stage);
    }
}

TEST_F(CameraAxisLockTest, NoiseStillShakesALockedCamera) {
    auto* noise = vcam->gameObject()->AddComponent<NoiseChannel>();
    noise->amplitudeGain = 1;
    vcam->transform()->SetPosition({0, 0, 10});
    float largest = 0;
    for (int i = 0; i < 30; ++i) {
        engine.Tick(1 / 30.f);
        // The raw position stays pinned on every frame; only the brain's final position, measured
        // below, carries the shake.
        EXPECT_NEAR(glm::distance(vcam->state().rawPosition, Vector3(0, 7, 10)), 0, 1e-4f);
        largest = std::max(largest, glm::distance(brain->transform()->position(), Vector3(0, 7, 10)));
    }
    // The largest offset over the second of frames is used, because noise may pass near zero on
    // any one of them.
    EXPECT_GT(largest, 0.01f);
}

TEST_F(CameraAxisLockTest, WithoutAReferenceTheCameraIsNotMoved) {
    // With no line to lock to, even the fixed height is not applied: y stays 1.
    lock->followX = nullptr;
    vcam->transform()->SetPosition({4, 1, 12});
    engine.Tick(1 / 60.f);
    EXPECT_EQ(vcam->state().rawPosition, Vector3(4, 1, 12));
}
