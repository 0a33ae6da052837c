// The tween shake: the object shakes and comes back to rest; a new shake completes the running one first.
#include <gtest/gtest.h>

#include "common/channels/SharedVariable.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tween.h"
#include "subsystems/camera/CameraShake.h"

using namespace engine;

namespace {

// Starts shakes on an object with a CameraShake, ticks the engine in steps of 0.02 s and measures
// how far the object lies from its resting place. The component runs the shake as a tween on the
// object's transform, so the tests ask Tween whether one is still running. A shake moves the
// object only as the engine ticks, while completing or stopping one puts it back at rest within
// the call.
class CameraShakeTest : public ::testing::Test {
protected:
    CameraShakeTest() {
        GameObject* go = engine.activeScene().CreateGameObject("Shaken");
        go->transform()->SetPosition(rest);
        shake = go->AddComponent<CameraShake>();
        shake->shakeDuration = 0.5f;
        shake->shakeEase = Ease::Linear;
        shake->shakeStrenght = {1, 0.5f, 0};
        shake->vibrato = 20;
        shake->randomness = 90;
    }
    float Away() const { return glm::distance(shake->transform()->position(), rest); }

    const Vector3 rest{2, 3, 4};
    Engine engine;
    CameraShake* shake = nullptr;
};

}  // namespace

TEST_F(CameraShakeTest, TheObjectShakesWithinItsStrengthAndComesBackToRest) {
    shake->Shake();
    float largest = 0;
    // 25 ticks of 0.02 s cover the whole duration of 0.5 s; the extra tick after the loop takes up
    // any rounding in the summed time.
    for (int i = 0; i < 25; ++i) {
        engine.Tick(0.02f);
        const Vector3 offset = shake->transform()->position() - rest;
        EXPECT_LE(std::fabs(offset.x), 1 + 1e-4f);
        EXPECT_LE(std::fabs(offset.y), 0.5f + 1e-4f);
        EXPECT_NEAR(offset.z, 0, 1e-5f) << "no strength along z";
        largest = std::max(largest, Away());
    }
    EXPECT_GT(largest, 0.1f);
    engine.Tick(0.02f);
    EXPECT_NEAR(Away(), 0, 1e-5f);
    EXPECT_FALSE(Tween::IsTweening(shake->transform()));
}

TEST_F(CameraShakeTest, ShakingAgainCompletesTheRunningShakeThenStartsAfresh) {
    shake->Shake();
    for (int i = 0; i < 10; ++i) engine.Tick(0.02f);
    shake->Shake();
    EXPECT_NEAR(Away(), 0, 1e-5f) << "the first shake was jumped to its end, at rest";
    // The new shake runs its whole duration from now: still going after the first one would have ended.
    for (int i = 0; i < 20; ++i) engine.Tick(0.02f);
    // 0.4 s into the second shake and 0.6 s after the first began, so only a fresh full duration
    // explains a running tween.
    EXPECT_TRUE(Tween::IsTweening(shake->transform()));
    // Brings the second shake to 0.52 s, just past its end.
    for (int i = 0; i < 6; ++i) engine.Tick(0.02f);
    EXPECT_FALSE(Tween::IsTweening(shake->transform()));
    EXPECT_NEAR(Away(), 0, 1e-5f);
}

TEST_F(CameraShakeTest, WithReducedMotionItHoldsStillAndStopShakePutsARunningShakeToRest) {
    shake->Shake();
    for (int i = 0; i < 5; ++i) engine.Tick(0.02f);
    // Makes sure there is an offset to undo, or the check after StopShake would prove nothing.
    ASSERT_GT(Away(), 0);
    shake->StopShake();
    EXPECT_NEAR(Away(), 0, 1e-5f);
    EXPECT_FALSE(Tween::IsTweening(shake->transform()));

    const Korvane::BoolVariable reduced{true};
    shake->reducedMotion = &reduced;
    shake->Shake();
    for (int i = 0; i < 5; ++i) {
        engine.Tick(0.02f);
        // Exactly 0, with no tolerance: under reduced motion no offset may be applied at all, not
        // even a small one.
        EXPECT_EQ(Away(), 0);
    }
}
