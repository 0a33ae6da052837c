// Shakes through the noise channel: each request waits its delay, sets the gains, and its own stop silences them.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "subsystems/camera/CameraShakeData.h"
#include "subsystems/camera/ShakeManager.h"
#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/vcam/CameraBrain.h"
#include "engine/vcam/NoiseChannel.h"
#include "engine/vcam/VirtualCamera.h"

using namespace engine;

namespace {

constexpr float kFrame = 0.125f;  // exact in binary, so the frames where things happen are certain

// The main camera carries the brain, and the follow camera carries the virtual camera, the noise
// channel and the manager under test. A test hands shake data to the manager, ticks in steps of
// kFrame and reads either the channel's gains or the pose of the brain's object.
class ShakeManagerTest : public ::testing::Test {
protected:
    ShakeManagerTest() {
        brain = scene().CreateGameObject("Main Camera")->AddComponent<CameraBrain>();
        GameObject* go = scene().CreateGameObject("Follow Camera");
        go->transform()->SetPosition({0, 5, -5});
        go->AddComponent<VirtualCamera>();
        noise = go->AddComponent<NoiseChannel>();
        // Both gains start at zero, so a gain seen later comes from a shake, unless the test sets
        // one itself.
        noise->amplitudeGain = 0;
        noise->frequencyGain = 0;
        manager = go->AddComponent<ShakeManager>();
        // One frame runs before each test, so the brain has taken up the follow camera's pose when
        // a test reads it as the resting place. Frame 1 in the tests is the one after this.
        engine.Tick(kFrame);
    }
    Scene& scene() { return engine.activeScene(); }

    // The test owns the data and the manager is given a plain pointer, so the result has to be
    // kept for as long as the shake should be able to use it.
    static std::unique_ptr<CameraShakeData> Shake(float duration, float delay, float amplitude, float frequency) {
        auto data = std::make_unique<CameraShakeData>();
        data->Duration = duration;
        data->delay = delay;
        data->amplitudeGain = amplitude;
        data->frequencyGain = frequency;
        return data;
    }
    struct Gains {
        float amplitude, frequency;
    };
    // The gains after each of `frames` frames.
    std::vector<Gains> Frames(int frames) {
        std::vector<Gains> out;
        for (int i = 0; i < frames; ++i) {
            engine.Tick(kFrame);
            out.push_back({noise->amplitudeGain, noise->frequencyGain});
        }
        return out;
    }

    Engine engine;
    CameraBrain* brain = nullptr;
    NoiseChannel* noise = nullptr;
    ShakeManager* manager = nullptr;
};

}  // namespace

TEST_F(ShakeManagerTest, AShakeWaitsItsDelaySetsTheGainsAndStopsAfterItsDuration) {
    const auto shake = Shake(0.5f, 0.25f, 2, 3);
    manager->StartShake(shake.get());
    const std::vector<Gains> seen = Frames(8);
    // A delay of 0.25 s is 2 frames, so the gains come on in frame 2. The duration of 0.5 s is 4
    // more, so the stop falls in frame 6 and the gains are seen after frames 2 to 5.
    const float expectedAmplitude[] = {0, 2, 2, 2, 2, 0, 0, 0};
    for (size_t i = 0; i < seen.size(); ++i) {
        EXPECT_FLOAT_EQ(seen[i].amplitude, expectedAmplitude[i]) << "frame " << i + 1;
        EXPECT_FLOAT_EQ(seen[i].frequency, expectedAmplitude[i] > 0 ? 3 : 0) << "frame " << i + 1;
    }
}

TEST_F(ShakeManagerTest, AnImpactShakesTheViewAndItSettlesBack) {
    const auto shake = Shake(0.5f, 0, 1, 2);
    const Vector3 rest = brain->transform()->position();
    manager->StartShake(shake.get());
    float largest = 0;
    // With no delay the gains are on in frames 1 to 4. The largest offset is kept because the
    // noise may pass close to the resting place in a single frame.
    for (int i = 0; i < 4; ++i) {
        engine.Tick(kFrame);
        largest = std::max(largest, glm::distance(brain->transform()->position(), rest));
    }
    EXPECT_GT(largest, 0.005f);
    // The stop falls in frame 5, the first of these three, which leaves two quiet frames before
    // the pose is compared.
    Frames(3);
    EXPECT_NEAR(glm::distance(brain->transform()->position(), rest), 0, 1e-6f);
    // The follow camera was never turned, so its resting rotation is the identity.
    EXPECT_NEAR(AngleBetween(brain->transform()->rotation(), kIdentityRotation), 0, 1e-3f);
}

TEST_F(ShakeManagerTest, ASecondShakeReplacesTheGainsAndTheFirstStopStillSilencesTheNoise) {
    const auto first = Shake(0.5f, 0, 1, 1);
    const auto second = Shake(1, 0.25f, 4, 5);
    manager->StartShake(first.get());
    manager->StartShake(second.get());
    // Twelve frames reach past the second shake's own stop in frame 10, so gains that came back
    // after the early silence would show.
    const std::vector<Gains> seen = Frames(12);
    // first on at frame 1 until its stop at frame 5; second on at frame 2 (replacing), stopped early by the first's
    // stop at frame 5; its own stop at frame 10 finds the noise already quiet.
    const float expected[] = {1, 4, 4, 4, 0, 0, 0, 0, 0, 0, 0, 0};
    for (size_t i = 0; i < seen.size(); ++i) EXPECT_FLOAT_EQ(seen[i].amplitude, expected[i]) << "frame " << i + 1;
}

TEST_F(ShakeManagerTest, AShakeOfNoDurationStopsAtTheNextTimerCheckAfterItsGainsWereSet) {
    const auto shake = Shake(0, 0, 3, 3);
    manager->StartShake(shake.get());
    // Timers run before routines within a tick. A stop due at once therefore has to wait for the
    // next tick, and even a shake of zero duration is on for one frame.
    engine.Tick(kFrame);
    EXPECT_FLOAT_EQ(noise->amplitudeGain, 3) << "set in this frame's routines, after its timers ran";
    engine.Tick(kFrame);
    EXPECT_FLOAT_EQ(noise->amplitudeGain, 0);
}

TEST_F(ShakeManagerTest, TheStopLeavesBothGainsAtZeroWhateverTheSceneStartedWith) {
    // Neither value is zero, so the test can tell a stop that writes zero from one that restores
    // the old gains. The shake comes on in frame 1 and stops in frame 3, within the four frames
    // run below.
    noise->amplitudeGain = 0.7f;
    noise->frequencyGain = 1.3f;
    const auto shake = Shake(0.25f, 0, 2, 2);
    manager->StartShake(shake.get());
    Frames(4);
    EXPECT_EQ(noise->amplitudeGain, 0);
    EXPECT_EQ(noise->frequencyGain, 0);
}

TEST_F(ShakeManagerTest, AShakeAssetGoneBeforeItsDelayEndsChangesNothing) {
    auto shake = Shake(0.5f, 0.25f, 2, 2);
    manager->StartShake(shake.get());
    // The data goes while the request is still waiting: its delay would end in frame 2. The
    // manager has to notice this and leave the gains alone, and six frames cover the whole time
    // the shake would have taken.
    shake.reset();
    Frames(6);
    EXPECT_EQ(noise->amplitudeGain, 0);
}

TEST(ShakeManagerWithoutNoise, ACameraWithoutANoiseChannelIgnoresShakes) {
    Engine engine;
    GameObject* go = engine.activeScene().CreateGameObject("Plain Camera");
    go->AddComponent<VirtualCamera>();
    auto* manager = go->AddComponent<ShakeManager>();
    CameraShakeData shake;
    shake.Duration = 1;
    shake.amplitudeGain = 1;
    manager->StartShake(&shake);
    manager->StartShake(nullptr);
    engine.Tick(0.1f);
    // The manager does not add a noise channel of its own when the camera has none.
    EXPECT_EQ(go->GetComponent<NoiseChannel>(), nullptr);
}
