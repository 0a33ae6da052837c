// The front door and the running engine: tweens step in the frame between Update and LateUpdate, hold while the
// time scale is 0, die with their targets and with the engine.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/time/Time.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenManager.h"

using namespace engine;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// Notes where its object is at each moment of the frame.
class PositionProbe : public Component {
public:
    std::vector<std::string> log;
    void Update() override { log.push_back("update " + std::to_string(transform()->position().x)); }
    void LateUpdate() override { log.push_back("late " + std::to_string(transform()->position().x)); }
};

// Shakes its object the way a camera shake component does: complete what runs, then start afresh.
class Shaker : public Component {
public:
    TweenHandle Shake() {
        Tween::Complete(transform());
        return Tween::ShakePosition(transform(), 0.5f, Vector3(1, 1, 0), 20, 90, true);
    }
};

class TweenTest : public ::testing::Test {
protected:
    Engine engine;
    Transform* Make(const std::string& name, Vector3 position = Vec3::zero) {
        Transform* t = engine.activeScene().CreateGameObject(name)->transform();
        t->SetPosition(position);
        return t;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Tick(kFrame);
    }
};

}  // namespace

TEST_F(TweenTest, AOneSecondTweenFinishesOnTheSixtiethFrameAndRunsItsCallbackThen) {
    Transform* t = Make("t");
    int completedOnFrame = -1;
    Tween::Move(t, {0, 0, 4}, 1).OnComplete([&] { completedOnFrame = static_cast<int>(Time::frameCount()); });
    Frames(59);
    EXPECT_EQ(completedOnFrame, -1);
    EXPECT_LT(t->position().z, 4);
    Frames(1);
    EXPECT_EQ(completedOnFrame, 60);
    EXPECT_EQ(t->position(), Vector3(0, 0, 4));
    EXPECT_EQ(TweenManager::Of(engine).activeCount(), 0u);
}

TEST_F(TweenTest, TweensApplyAfterUpdateAndBeforeLateUpdate) {
    Transform* t = Make("t");
    auto* probe = t->gameObject()->AddComponent<PositionProbe>();
    Tween::Move(t, {6, 0, 0}, 0).SetEase(Ease::Linear);
    Frames(1);
    EXPECT_EQ(probe->log, (std::vector<std::string>{"update 0.000000", "late 6.000000"}));
}

TEST_F(TweenTest, TimeScaleZeroHoldsGameTimeTweensButNotUnscaledOnes) {
    Transform* game = Make("game");
    Transform* real = Make("real");
    Tween::Move(game, {10, 0, 0}, 1).SetEase(Ease::Linear);
    Tween::Move(real, {10, 0, 0}, 1).SetEase(Ease::Linear).SetUnscaledTime();
    Frames(15);
    Time::SetTimeScale(0);
    Frames(30);
    EXPECT_NEAR(game->position().x, 2.5f, 1e-3f);
    EXPECT_NEAR(real->position().x, 7.5f, 1e-3f);
    Time::SetTimeScale(1);
    Frames(45);
    EXPECT_EQ(game->position().x, 10);
    EXPECT_EQ(real->position().x, 10);
}

TEST_F(TweenTest, ATargetDestroyedAtTheEndOfAFrameIsNeverTouchedAgain) {
    Transform* t = Make("t");
    int calls = 0;
    TweenHandle h = Tween::Move(t, {10, 0, 0}, 1).OnUpdate([&] { ++calls; }).OnComplete([&] { ++calls; });
    Frames(10);
    Destroy(t->gameObject());
    Frames(1);  // the tween still steps in this frame: the object goes at the frame's end
    calls = 0;
    Frames(60);
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(h.IsActive());
    EXPECT_EQ(TweenManager::Of(engine).activeCount(), 0u);
}

TEST_F(TweenTest, ShakingAgainCompletesTheRunningShakeAtRestThenStartsAfresh) {
    Transform* t = Make("camera", {3, 2, 1});
    auto* shaker = t->gameObject()->AddComponent<Shaker>();
    TweenHandle first = shaker->Shake();
    Frames(10);
    EXPECT_NE(t->position(), Vector3(3, 2, 1));  // it does move
    TweenHandle second = shaker->Shake();
    EXPECT_FALSE(first.IsActive());
    EXPECT_TRUE(second.IsActive());
    EXPECT_EQ(t->position(), Vector3(3, 2, 1));  // the completed shake left it at rest
    Frames(30);
    EXPECT_FALSE(second.IsActive());
    EXPECT_EQ(t->position(), Vector3(3, 2, 1));
}

TEST_F(TweenTest, AChainedFadeStartsFromTheFrameTheFirstOneCompletes) {
    // Cover over one second, then clear over one second: covered at 1 s, clear at 2 s.
    Vector4 colour{0, 0, 0, 0};
    auto get = [&] { return colour; };
    auto set = [&](Vector4 c) { colour = c; };
    float coveredAt = -1, clearedAt = -1;
    Tween::Fade(get, set, 1, 1).SetEase(Ease::Linear).OnComplete([&] {
        coveredAt = Time::time();
        Tween::Fade(get, set, 0, 1).SetEase(Ease::Linear).OnComplete([&] { clearedAt = Time::time(); });
    });
    Frames(120);
    EXPECT_NEAR(coveredAt, 1, 1e-4f);
    EXPECT_NEAR(clearedAt, 2, 1e-4f);
    EXPECT_EQ(colour.w, 0);
}

TEST(TweenWithoutEngine, EveryCallGivesAnInactiveHandleAndDoesNothing) {
    ASSERT_FALSE(Engine::Exists());
    float value = 0;
    EXPECT_FALSE(Tween::Float(&value, 1, 1).IsActive());
    EXPECT_FALSE(Tween::Move(nullptr, {1, 0, 0}, 1).IsActive());
    EXPECT_EQ(Tween::Complete(nullptr), 0);
    EXPECT_FALSE(Tween::IsTweening(nullptr));
    TweenHandle made;
    {
        Engine engine;
        made = Tween::Float(&value, 1, 1).OnComplete([] { FAIL() << "an engine's tweens die with it"; });
        EXPECT_TRUE(made.IsActive());
    }
    EXPECT_FALSE(made.IsActive());
    made.Complete();
    EXPECT_EQ(value, 0);
}
