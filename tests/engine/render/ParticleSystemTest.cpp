// Particle systems: bursts, rate, play / stop / clear, lifetimes and the emitting shapes.
#include <gtest/gtest.h>

#include <ostream>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/ParticleSystem.h"

namespace engine {
namespace {

// Particle systems are driven by hand through time and then counted or located. Make returns a
// system that waits for Play, with motionless, long-lived particles, so a test changes only the
// setting it is about. Emission and shape are set before Play, and Simulate then advances the
// cycle, emits what is due and ages the particles. One test goes through Engine::Tick instead, to
// cover the automatic start.
class ParticleTest : public ::testing::Test {
protected:
    ParticleSystem* Make() {
        GameObject* go = engine.activeScene().CreateGameObject("Particles");
        auto* ps = go->AddComponent<ParticleSystem>();
        // Without this, the system could start by itself and the tests could not tell what Play
        // does.
        ps->main.playOnAwake = false;
        // Ten seconds outlasts the burst cases, so their count equals the number emitted.
        ps->main.startLifetime = 10;
        ps->main.startSpeed = 0;
        ps->main.duration = 1;
        return ps;
    }
    Engine engine;
};

struct BurstCase {
    const char* what;
    std::vector<ParticleBurst> bursts;
    bool loop;
    float seconds;
    int expected;
    // Names the case in test output.
    friend void PrintTo(const BurstCase& c, std::ostream* os) { *os << c.what; }
};

class BurstTest : public ParticleTest, public ::testing::WithParamInterface<BurstCase> {};

TEST_P(BurstTest, BurstsEmitTheirCountAtTheirTime) {
    ParticleSystem* ps = Make();
    ps->emission.bursts = GetParam().bursts;
    ps->main.loop = GetParam().loop;
    ps->Play();
    // Small steps, as frames would be.
    for (float t = 0; t < GetParam().seconds - 1e-4f; t += 0.05f) ps->Simulate(0.05f);
    EXPECT_EQ(ps->particleCount(), GetParam().expected) << GetParam().what;
}

// The one-second duration sets the cycle. Looping for 2.55 seconds meets the burst at 0, 1 and 2,
// so 3 x 4 = 12. A burst of 2.5 emits 2 and keeps the half, then emits 3 in the next cycle, which
// makes 5.
INSTANTIATE_TEST_SUITE_P(
    Emission, BurstTest,
    ::testing::Values(BurstCase{"one burst at the start", {{0, 30}}, false, 0.1f, 30},
                      BurstCase{"a burst not yet due", {{0.5f, 10}}, false, 0.3f, 0},
                      BurstCase{"two bursts once due", {{0, 5}, {0.5f, 7}}, false, 0.6f, 12},
                      BurstCase{"a non-looping cycle bursts once", {{0, 4}}, false, 2.5f, 4},
                      BurstCase{"a looping cycle bursts each cycle", {{0, 4}}, true, 2.55f, 12},
                      BurstCase{"fractions carry to the next cycle", {{0, 2.5f}}, true, 1.05f, 5}));

TEST_F(ParticleTest, PlayStopClearAndIsPlayingFollowTheSystemsLife) {
    ParticleSystem* ps = Make();
    ps->main.startLifetime = 0.5f;
    ps->emission.bursts = {{0, 10}};
    EXPECT_FALSE(ps->isPlaying());
    ps->Play();
    EXPECT_TRUE(ps->isPlaying());
    ps->Simulate(0.1f);
    EXPECT_EQ(ps->particleCount(), 10);
    // Stop ends emission only. The ten particles live on until their 0.5 second lifetime runs out,
    // and isPlaying turns false with the last of them.
    ps->Stop();
    EXPECT_TRUE(ps->isPlaying()) << "live particles keep it playing after Stop";
    EXPECT_FALSE(ps->isEmitting());
    // This step is longer than the whole lifetime, so no particle can survive it.
    ps->Simulate(0.6f);
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_FALSE(ps->isPlaying());

    ps->Play();
    ps->Simulate(0.1f);
    ps->Clear();
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_TRUE(ps->isPlaying()) << "Clear removes particles, not the playing state";
}

TEST_F(ParticleTest, ANonLoopingSystemStopsPlayingWhenItsCycleEndsAndParticlesDie) {
    ParticleSystem* ps = Make();
    ps->main.startLifetime = 0.2f;
    ps->emission.bursts = {{0, 3}};
    ps->Play();
    // Thirty steps make 1.5 seconds, beyond the 1 second cycle plus the 0.2 second lifetime. The
    // loop flag is left at its default, and the test relies on that being off.
    for (int i = 0; i < 30; ++i) ps->Simulate(0.05f);
    EXPECT_FALSE(ps->isPlaying());
}

TEST_F(ParticleTest, PlayingAgainWhilePlayingDoesNotRestartTheCycle) {
    ParticleSystem* ps = Make();
    ps->emission.bursts = {{0, 3}};
    ps->Play();
    ps->Simulate(0.1f);
    // A restart would put the cycle back at time 0 and fire the burst again, giving 6.
    ps->Play();
    ps->Simulate(0.1f);
    EXPECT_EQ(ps->particleCount(), 3);
}

TEST_F(ParticleTest, RateOverTimeAndTheParticleCapAreKept) {
    ParticleSystem* ps = Make();
    ps->emission.rateOverTime = 20;
    ps->main.loop = true;
    ps->main.maxParticles = 15;
    ps->Play();
    ps->Simulate(0.5f);
    // 20 per second over half a second is 10. The next half second would bring it to 20, but the
    // cap holds it at 15.
    EXPECT_EQ(ps->particleCount(), 10);
    ps->Simulate(0.5f);
    EXPECT_EQ(ps->particleCount(), 15);
}

TEST_F(ParticleTest, PlayOnAwakeStartsBeforeTheFirstFrameAndUpdateUsesGameTime) {
    // Make is not used here because it turns playOnAwake off. The burst is added after
    // AddComponent and still counts, since it is in place before the first Tick.
    GameObject* go = engine.activeScene().CreateGameObject("Auto");
    auto* ps = go->AddComponent<ParticleSystem>();
    ps->emission.bursts = {{0, 6}};
    engine.Tick(1 / 60.f);
    EXPECT_TRUE(ps->isPlaying());
    EXPECT_EQ(ps->particleCount(), 6);
}

TEST_F(ParticleTest, GravityPullsParticlesDown) {
    ParticleSystem* ps = Make();
    ps->main.gravityModifier = 1;
    ps->shape.shapeType = ParticleShapeType::Box;
    // A box of zero size puts the particle exactly at the origin, so its height is the distance
    // fallen.
    ps->shape.scale = {0, 0, 0};
    ps->emission.bursts = {{0, 1}};
    ps->Play();
    // This tiny step only emits the particle, so the ten steps that follow give it a full second
    // of falling.
    ps->Simulate(0.001f);
    for (int i = 0; i < 10; ++i) ps->Simulate(0.1f);
    // The exact fall is 4.905. Steps of 0.1 give about 5.40 if velocity is updated before position
    // and 4.41 if after, and the tolerance accepts both.
    EXPECT_NEAR(ps->particles()[0].position.y, -9.81f * 0.5f * 1.0f, 0.6f);
}

// The expected area is in world space, so it combines the shape's own offset with the object's
// position.
struct ShapeCase {
    const char* what;
    ParticleShape shape;
    Vector3 objectPosition;
    Bounds expectedArea;  // every particle starts inside
    // Names the case in test output.
    friend void PrintTo(const ShapeCase& c, std::ostream* os) { *os << c.what; }
};

class ShapeTest : public ParticleTest, public ::testing::WithParamInterface<ShapeCase> {};

TEST_P(ShapeTest, ParticlesStartInsideTheirShapeWithItsScaleAndPosition) {
    ParticleSystem* ps = Make();
    ps->transform()->SetPosition(GetParam().objectPosition);
    ps->shape = GetParam().shape;
    ps->emission.bursts = {{0, 200}};
    ps->Play();
    // Bursts at time 0 need a step to fire. With a start speed of 0, the particles are still where
    // they were emitted.
    ps->Simulate(0.001f);
    ASSERT_EQ(ps->particleCount(), 200);
    Bounds area = GetParam().expectedArea;
    // The flat rectangle has no depth in z, so without this margin a rounding error there would
    // count as outside.
    area.extents += Vector3(1e-3f);
    for (const Particle& p : ps->particles()) EXPECT_TRUE(area.Contains(p.position)) << GetParam().what;
    const Bounds b = ps->bounds();
    EXPECT_TRUE(b.Contains(ps->particles()[0].position));
}

// The rectangle's centre is its offset (5, 0, 0) plus the object's (1, 2, 3), which is (6, 2, 3),
// and its z scale of 1 has no effect. The sphere's scale of 2 is a diameter, so its particles stay
// within 1 of the centre.
INSTANTIATE_TEST_SUITE_P(
    Shapes, ShapeTest,
    ::testing::Values(
        ShapeCase{"a box", {ParticleShapeType::Box, {2, 4, 6}, {0, 0, 0}}, {0, 0, 0}, Bounds({0, 0, 0}, {2, 4, 6})},
        ShapeCase{"a rectangle is flat in z", {ParticleShapeType::Rectangle, {40, 20, 1}, {5, 0, 0}}, {1, 2, 3},
                  Bounds({6, 2, 3}, {40, 20, 0})},
        ShapeCase{"a sphere within its radius", {ParticleShapeType::Sphere, {2, 2, 2}, {0, 1, 0}}, {0, 0, 10},
                  Bounds({0, 1, 10}, {2, 2, 2})}));

TEST_F(ParticleTest, BurstAccessorsIgnoreIndicesOutOfRange) {
    ParticleEmission e;
    e.bursts = {{0, 100}};
    // Writing past the end does not grow the list, and reading past it gives a default burst, so
    // neither call needs a range check by the caller.
    e.SetBurst(3, {0, 5});
    EXPECT_EQ(e.burstCount(), 1);
    EXPECT_FLOAT_EQ(e.GetBurst(0).count, 100);
    EXPECT_FLOAT_EQ(e.GetBurst(7).count, ParticleBurst{}.count);
    e.SetBurst(0, {0, 800});
    EXPECT_FLOAT_EQ(e.GetBurst(0).count, 800);
}

}  // namespace
}  // namespace engine
