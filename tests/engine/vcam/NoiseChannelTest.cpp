// Camera noise: the gains scale the wobble and its speed; an amplitude gain of 0 keeps the view still.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/random/Random.h"
#include "engine/vcam/CameraBrain.h"
#include "engine/vcam/NoiseChannel.h"
#include "engine/vcam/VirtualCamera.h"

using namespace engine;

namespace {

// Puts a noise channel on a virtual camera at (0, 5, 0) and measures the shake in two ways. Some
// tests tick the engine and read how far the brain's transform strays from the resting pose; the
// others call Apply on two channels directly and compare the results. The comparison depends on
// seeding Random the same way just before each channel is created, so that both wobble alike.
class NoiseChannelTest : public ::testing::Test {
protected:
    NoiseChannelTest() {
        brain = scene().CreateGameObject("Main Camera")->AddComponent<CameraBrain>();
        GameObject* go = scene().CreateGameObject("Shaky");
        go->transform()->SetPosition({0, 5, 0});
        vcam = go->AddComponent<VirtualCamera>();
        // The seed has to be set before the channel is added, and Twin repeats it in the same
        // order. Random numbers drawn in between would give the two channels different phases.
        Random::InitState(7);
        noise = go->AddComponent<NoiseChannel>();
        noise->positionAmplitude = {1, 2, 3};
        noise->rotationAmplitude = {4, 5, 6};
    }
    Scene& scene() { return engine.activeScene(); }
    Vector3 Offset() const { return brain->transform()->position() - Vector3(0, 5, 0); }
    float Turn() const { return AngleBetween(brain->transform()->rotation(), kIdentityRotation); }

    Engine engine;
    CameraBrain* brain = nullptr;
    VirtualCamera* vcam = nullptr;
    NoiseChannel* noise = nullptr;
};

// A second channel with the same random phases as the fixture's.
NoiseChannel* Twin(Scene& scene) {
    Random::InitState(7);
    return scene.CreateGameObject("Twin")->AddComponent<NoiseChannel>();
}

}  // namespace

TEST_F(NoiseChannelTest, AnAmplitudeGainOfZeroGivesNoMotionAtAnyFrequency) {
    noise->amplitudeGain = 0;
    // A raised frequency keeps the noise clock running fast, so stillness can only come from the
    // amplitude gain.
    noise->frequencyGain = 5;
    for (int i = 0; i < 30; ++i) {
        engine.Tick(1 / 30.f);
        EXPECT_NEAR(glm::length(Offset()), 0, 1e-6f) << "frame " << i;
        EXPECT_NEAR(Turn(), 0, 1e-3f) << "frame " << i;
    }
}

TEST_F(NoiseChannelTest, TheWobbleStaysWithinTheAmplitudeTimesTheGainAndMoves) {
    // Half of the amplitudes (1, 2, 3) gives the limits 0.5, 1 and 1.5 checked below for each
    // axis.
    noise->amplitudeGain = 0.5f;
    Vector3 largest{0, 0, 0};
    for (int i = 0; i < 120; ++i) {
        engine.Tick(1 / 30.f);
        const Vector3 o = glm::abs(Offset());
        largest = glm::max(largest, o);
        EXPECT_LE(o.x, 0.5f + 1e-5f);
        EXPECT_LE(o.y, 1.0f + 1e-5f);
        EXPECT_LE(o.z, 1.5f + 1e-5f);
    }
    // The upper limits alone would pass for a channel that never moves, so some axes must also
    // reach a minimum swing during the four seconds.
    EXPECT_GT(largest.x, 0.1f);
    EXPECT_GT(largest.z, 0.3f);
    // The virtual camera itself never shakes: only the view does.
    EXPECT_EQ(vcam->transform()->position(), Vector3(0, 5, 0));
}

TEST_F(NoiseChannelTest, OffsetsScaleWithTheAmplitudeGain) {
    NoiseChannel* twin = Twin(scene());
    twin->positionAmplitude = noise->positionAmplitude;
    struct Case {
        float gain;
    };
    // Both channels advance by the same 0.3 s in each row, so their clocks stay level from row to
    // row and only the gain differs. A gain of -1 mirrors the offset.
    for (Case c : {Case{2}, Case{0.25f}, Case{-1}}) {
        SCOPED_TRACE(c.gain);
        CameraState base, scaled;
        noise->amplitudeGain = 1;
        twin->amplitudeGain = c.gain;
        noise->Apply(base, 0.3f);
        twin->Apply(scaled, 0.3f);
        EXPECT_NEAR(glm::distance(scaled.positionCorrection, base.positionCorrection * c.gain), 0, 1e-5f);
    }
}

TEST_F(NoiseChannelTest, TheFrequencyGainSetsHowFastTheNoiseClockRuns) {
    NoiseChannel* twin = Twin(scene());
    noise->frequencyGain = 1;
    twin->frequencyGain = 2;
    CameraState a, b;
    // Apply moves each channel's clock by dt times its frequency gain: 10 x 0.05 x 1 and 5 x 0.05
    // x 2 both come to 0.5, so the samples must agree.
    for (int i = 0; i < 10; ++i) noise->Apply(a, 0.05f);
    for (int i = 0; i < 5; ++i) twin->Apply(b, 0.05f);
    EXPECT_NEAR(glm::distance(noise->Sample(0), twin->Sample(0)), 0, 1e-5f);

    // A frequency gain of 0 holds the wobble still, without taking it away.
    twin->frequencyGain = 0;
    const Vector3 held = twin->Sample(0);
    for (int i = 0; i < 5; ++i) twin->Apply(b, 0.05f);
    // Exact equality holds because a gain of 0 adds nothing to the clock, however often Apply
    // runs.
    EXPECT_EQ(twin->Sample(0), held);
}
