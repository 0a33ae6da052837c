// The speed cap, on the real Bullet world, and the timing of a temporary limit in real time.
#include "subsystems/racer/RigidbodyVelocityLimiter.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/time/Time.h"

namespace {

using engine::GameObject;
using engine::Vector3;

// Drives a speed limiter on a ball without gravity in steps of 0.02 s and reads back both the
// ball's velocity and the limit in force. maxVelocity is the initial limit, copied into the
// current one on creation; the two override calls change the current one, and a restore brings
// back the initial value. The body tests go through Build, which has to come before any use of
// body or limiter. The temporary limits are repeated at time scale 0, where the frames still count
// as real time.
constexpr float kFrame = 0.02f;

class RigidbodyVelocityLimiterTest : public ::testing::Test {
protected:
    engine::Engine engine;
    // Bound to the engine's active scene, so engine has to be declared first: members are
    // initialised in declaration order.
    engine::Scene& scene = engine.activeScene();
    engine::Rigidbody* body = nullptr;
    RigidbodyVelocityLimiter* limiter = nullptr;

    // The time scale is global and outlives the fixture. Without this reset, a test that set it to
    // 0 would leave the next one paused.
    ~RigidbodyVelocityLimiterTest() override { engine::Time::SetTimeScale(1); }

    // A free body (no gravity, no drag) whose limiter wakes with `maxVelocity` already set, as scene data gives it.
    void Build(float maxVelocity) {
        const engine::Prefab ball{"Ball", [&](GameObject& go) {
                                      go.AddComponent<engine::SphereCollider>()->SetRadius(0.2f);
                                      body = go.AddComponent<engine::Rigidbody>();
                                      body->SetUseGravity(false);
                                      body->SetAngularDrag(0);
                                      limiter = go.AddComponent<RigidbodyVelocityLimiter>();
                                      // Set inside the prefab's set-up, before the limiter wakes.
                                      // Assigned after Instantiate, it would come too late to be
                                      // taken as the current limit.
                                      limiter->maxVelocity = maxVelocity;
                                  }};
        scene.Instantiate(ball);
    }
    void Run(float seconds) {
        // Rounds instead of truncating: 1.96f / 0.02f may come out slightly below 98, and a plain
        // cast would then lose a frame.
        const int frames = static_cast<int>(std::lround(seconds / kFrame));
        for (int i = 0; i < frames; ++i) engine.Tick(kFrame);
    }
};

struct CapCase {
    const char* what;
    float maxVelocity;
    Vector3 velocity;
    Vector3 expected;
};

class CapTest : public RigidbodyVelocityLimiterTest, public ::testing::WithParamInterface<CapCase> {};

TEST_P(CapTest, AFasterBodyIsSlowedToTheLimitAlongItsOwnDirection) {
    const CapCase& c = GetParam();
    Build(c.maxVelocity);
    EXPECT_FLOAT_EQ(limiter->currentMaxVelocity(), c.maxVelocity) << "taken from maxVelocity when created";
    body->SetVelocity(c.velocity);
    // Three frames give the physics step time to apply the cap. With gravity off, a velocity under
    // the limit should come through unchanged.
    Run(3 * kFrame);
    const Vector3 v = body->velocity();
    EXPECT_NEAR(v.x, c.expected.x, 1e-4f) << c.what;
    EXPECT_NEAR(v.y, c.expected.y, 1e-4f) << c.what;
    EXPECT_NEAR(v.z, c.expected.z, 1e-4f) << c.what;
}

// The vector (30, 40, 0) has length 50, so a limit of 10 scales it by 0.2 to (6, 8, 0). The vector
// (0, 3, -4) has length exactly 5 and stays as it is.
INSTANTIATE_TEST_SUITE_P(
    Speeds, CapTest,
    ::testing::Values(CapCase{"over the limit", 10, {30, 40, 0}, {6, 8, 0}},
                      CapCase{"under the limit", 10, {3, 4, 0}, {3, 4, 0}},
                      CapCase{"at the limit", 5, {0, 3, -4}, {0, 3, -4}},
                      CapCase{"the default limit of 100", 100, {0, 0, -150}, {0, 0, -100}},
                      CapCase{"a limit of zero stops it", 0, {1, 2, 2}, {0, 0, 0}}));

TEST_F(RigidbodyVelocityLimiterTest, TheDefaultLimitIs100) {
    auto* fresh = scene.CreateGameObject("Fresh")->AddComponent<RigidbodyVelocityLimiter>();
    EXPECT_FLOAT_EQ(fresh->maxVelocity, 100.0f);
    EXPECT_FLOAT_EQ(fresh->currentMaxVelocity(), 100.0f);
}

TEST_F(RigidbodyVelocityLimiterTest, AnOverrideHoldsUntilTheInitialLimitIsRestoredAndTheCapUsesIt) {
    Build(20);
    limiter->OverrideMaxVelocity(2);
    body->SetVelocity({0, 0, 10});
    // Long enough to show that a plain override does not run out by itself, unlike the temporary
    // kind.
    Run(5.0f);
    EXPECT_FLOAT_EQ(limiter->currentMaxVelocity(), 2);
    EXPECT_NEAR(body->velocity().z, 2.0f, 1e-4f);
    limiter->RestoreInitialLimit();
    EXPECT_FLOAT_EQ(limiter->currentMaxVelocity(), 20);
}

TEST_F(RigidbodyVelocityLimiterTest, WithoutARigidBodyTheStepsDoNothing) {
    auto* alone = scene.CreateGameObject("Alone")->AddComponent<RigidbodyVelocityLimiter>();
    // Five frames with no Rigidbody on the object: the limiter has to get through them and keep
    // its limit.
    Run(0.1f);
    EXPECT_FLOAT_EQ(alone->currentMaxVelocity(), 100);
}

// The timing runs on real time, so a paused game (time scale 0) changes nothing.
class TemporaryLimitTest : public RigidbodyVelocityLimiterTest, public ::testing::WithParamInterface<float> {};

TEST_P(TemporaryLimitTest, ATemporaryLimitLastsItsDurationInRealTime) {
    Build(100);
    engine.Tick(kFrame);
    engine::Time::SetTimeScale(GetParam());
    limiter->TemporarilyOverrideMaxVelocity(5, 2);
    EXPECT_FLOAT_EQ(limiter->currentMaxVelocity(), 5);
    // 98 frames make 1.96 s and the next three make 2.02 s, so the checks stand on either side of
    // the 2 s duration.
    Run(1.96f);
    EXPECT_FLOAT_EQ(limiter->currentMaxVelocity(), 5);
    Run(0.06f);
    EXPECT_FLOAT_EQ(limiter->currentMaxVelocity(), 100) << "restored after 2 s";
}

TEST_P(TemporaryLimitTest, ASecondTemporaryLimitCancelsTheFirstsRestore) {
    Build(100);
    engine.Tick(kFrame);
    engine::Time::SetTimeScale(GetParam());
    limiter->TemporarilyOverrideMaxVelocity(5, 2);
    Run(1.0f);
    limiter->TemporarilyOverrideMaxVelocity(8, 2);
    EXPECT_FLOAT_EQ(limiter->currentMaxVelocity(), 8);
    Run(1.1f);  // 2.1 s after the first call: its restore would have run by now
    EXPECT_FLOAT_EQ(limiter->currentMaxVelocity(), 8);
    Run(0.86f);  // 2.96 s
    EXPECT_FLOAT_EQ(limiter->currentMaxVelocity(), 8);
    Run(0.06f);  // 3.02 s
    // The value is 100 and not 5: the second call must not take the first temporary limit as the
    // one to go back to.
    EXPECT_FLOAT_EQ(limiter->currentMaxVelocity(), 100) << "the initial limit, 3 s after the first call";
}

INSTANTIATE_TEST_SUITE_P(TimeScales, TemporaryLimitTest, ::testing::Values(1.0f, 0.0f));

}  // namespace
