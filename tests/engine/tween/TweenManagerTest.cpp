// The tween pool stepped by hand: end values of every kind, eases, delays, loops, targets, handles and callbacks.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/tween/TweenManager.h"

using namespace engine;

namespace {

// Steps a TweenManager through explicit Update calls and checks where the animated values are
// after a known number of frames. The fixture's engine only supplies scene objects and is never
// ticked, so nothing but these calls advances a tween. A typical test makes a transform, starts a
// tween, adjusts it through the returned handle, runs part of the duration and compares. Where a
// loop of cases leaves tweens unfinished, it calls Clear() so that they do not run on into the
// next case.
constexpr float kFrame = 1.0f / 60.0f;

void ExpectNear(Vector3 actual, Vector3 expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// Compare the result through AngleDifference, since 359.99 and 0 degrees are almost the same
// heading.
float Yaw(const Transform& t) { return t.eulerAngles().y; }

// Signed difference of two angles in degrees, in [-180, 180).
float AngleDifference(float a, float b) {
    // fmod keeps the sign of its first operand, so 540 (a full turn plus the half taken off again)
    // keeps that operand positive for any difference above -540. For 10 and 350: -340 + 540 = 200,
    // less 180 is 20.
    const float d = std::fmod(a - b + 540.0f, 360.0f) - 180.0f;
    return d;
}

// GoogleTest builds a new fixture for each test, so every test starts with an empty pool and a new
// engine.
class TweenManagerTest : public ::testing::Test {
protected:
    Engine engine;       // owns the objects; its own tween manager stays empty
    // Declared after the engine and therefore destroyed before it, while the objects its tweens
    // point at still exist.
    TweenManager tweens;  // stepped by hand below

    Transform* Make(const std::string& name, Vector3 position = Vec3::zero) {
        // The scene owns the object, so tests never delete it. Names need not be unique: loops
        // make a new "t" for each case.
        Transform* t = engine.activeScene().CreateGameObject(name)->transform();
        t->SetPosition(position);
        return t;
    }
    // `seconds` of 1/60 s frames.
    void Run(float seconds) {
        // Rounded, not truncated: a quotient such as 14.9999 has to count as 15 frames.
        const int frames = static_cast<int>(std::lround(seconds / kFrame));
        // Scaled and real time advance alike here; a test that needs them to differ calls Update
        // itself.
        for (int i = 0; i < frames; ++i) tweens.Update(kFrame, kFrame);
    }
};

}  // namespace

// ---- end values ----

TEST_F(TweenManagerTest, EveryKindLandsExactlyOnItsEndValueAfterItsDuration) {
    // Each case starts a tween of one second on a child at local (2, 0, 0), and check inspects
    // that child after 60 frames. The shakes therefore have to end on (2, 0, 0) again.
    struct Case {
        const char* name;
        std::function<TweenHandle(TweenManager&, Transform*)> start;
        std::function<void(Transform*)> check;
    };
    const Case cases[] = {
        {"move is in world space",
         [](TweenManager& m, Transform* t) { return m.Move(t, {4, 5, 6}, 1); },
         [](Transform* t) { ExpectNear(t->position(), {4, 5, 6}); }},
        {"local move is in the parent's space",
         [](TweenManager& m, Transform* t) { return m.LocalMove(t, {1, 0, 0}, 1); },
         [](Transform* t) { EXPECT_EQ(t->localPosition(), Vector3(1, 0, 0)); }},
        {"rotate to Euler angles",
         [](TweenManager& m, Transform* t) { return m.Rotate(t, {0, 90, 0}, 1); },
         [](Transform* t) { EXPECT_LT(AngleBetween(t->rotation(), EulerToQuaternion({0, 90, 0})), 0.01f); }},
        {"rotate to a quaternion",
         [](TweenManager& m, Transform* t) { return m.RotateQuaternion(t, EulerToQuaternion({30, 0, 10}), 1); },
         [](Transform* t) { EXPECT_LT(AngleBetween(t->rotation(), EulerToQuaternion({30, 0, 10})), 0.01f); }},
        {"local rotate is relative to the parent",
         [](TweenManager& m, Transform* t) { return m.LocalRotate(t, {0, 45, 0}, 1); },
         [](Transform* t) {
             EXPECT_LT(AngleBetween(t->localRotation(), EulerToQuaternion({0, 45, 0})), 0.01f);
             // The parent is turned by 90 degrees, so a local yaw of 45 is a world yaw of 135.
             EXPECT_LT(AngleBetween(t->rotation(), EulerToQuaternion({0, 135, 0})), 0.01f);
         }},
        {"jump ends on its end point",
         [](TweenManager& m, Transform* t) { return m.Jump(t, {3, 1, 8}, 2, 3, 1); },
         [](Transform* t) { ExpectNear(t->position(), {3, 1, 8}); }},
        {"shake comes back to where it started",
         [](TweenManager& m, Transform* t) { return m.ShakePosition(t, 1, Vector3(1, 2, 1), 20, 90, true); },
         [](Transform* t) { EXPECT_EQ(t->localPosition(), Vector3(2, 0, 0)); }},
        {"shake without fade-out also comes back",
         [](TweenManager& m, Transform* t) { return m.ShakePosition(t, 1, 3.0f, 10, 45, false); },
         [](Transform* t) { EXPECT_EQ(t->localPosition(), Vector3(2, 0, 0)); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A moved and turned parent tells world values from local ones.
        Transform* parent = Make("parent", {10, 0, 0});
        parent->SetEulerAngles({0, 90, 0});
        Transform* t = Make("t");
        t->SetParent(parent, false);
        t->SetLocalPosition({2, 0, 0});
        bool completed = false;
        // Attaching the callback after the start is early enough, because a tween does nothing
        // before the next Update.
        c.start(tweens, t).OnComplete([&] { completed = true; });
        Run(1.0f);
        EXPECT_TRUE(completed);
        c.check(t);
        EXPECT_EQ(tweens.activeCount(), 0u);
    }
}

TEST_F(TweenManagerTest, FloatTweensWriteThroughASetterOrInPlace) {
    float inPlace = 2;
    float property = -1;
    std::vector<float> written;
    tweens.Float(&inPlace, 10, 1).SetEase(Ease::Linear);
    tweens.Float([&] { return property; }, [&](float v) { property = v; written.push_back(v); }, 3, 1)
        .SetEase(Ease::Linear);
    Run(0.5f);
    // Both tweens start from the value they find: half-way from 2 to 10 is 6, and half-way from -1
    // to 3 is 1.
    EXPECT_NEAR(inPlace, 6, 1e-4f);
    EXPECT_NEAR(property, 1, 1e-4f);
    Run(0.5f);
    // Compared exactly, because the last step has to land on the end value itself and not on a
    // rounded neighbour.
    EXPECT_EQ(inPlace, 10);
    EXPECT_EQ(property, 3);
    EXPECT_EQ(written.size(), 60u);  // one write per frame, none after the end
}

TEST_F(TweenManagerTest, FadeChangesOnlyTheAlphaAndKeepsOtherWritersColours) {
    Vector4 colour{0.2f, 0.4f, 0.6f, 1.0f};
    tweens.Fade([&] { return colour; }, [&](Vector4 c) { colour = c; }, 0, 1).SetEase(Ease::Linear);
    Run(0.5f);
    EXPECT_NEAR(colour.w, 0.5f, 1e-4f);
    colour.x = 0.9f;  // someone else recolours the image mid-fade
    Run(0.5f);
    // The new red survives because each step reads the colour afresh and replaces only w. A colour
    // remembered from the start would have put 0.2 back.
    EXPECT_EQ(colour, Vector4(0.9f, 0.4f, 0.6f, 0.0f));
}

// ---- eases and timing ----

TEST_F(TweenManagerTest, TheDefaultEaseIsOutQuadAndSetEaseIsHonoured) {
    struct Case {
        Ease ease;
        bool set;
        float expectedAtHalf;  // of a move from 0 to 10
    };
    // Each expected x is ten times the curve's value at 0.5. The first row never calls SetEase,
    // and the last sets Unset explicitly; both must give OutQuad.
    const Case cases[] = {
        {Ease::OutQuad, false, 7.5f}, {Ease::Linear, true, 5.0f}, {Ease::InQuad, true, 2.5f},
        {Ease::InOutQuad, true, 5.0f}, {Ease::OutCubic, true, 8.75f}, {Ease::Unset, true, 7.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(EaseName(c.ease)));
        Transform* t = Make("t");
        TweenHandle h = tweens.Move(t, {10, 0, 0}, 1);
        if (c.set) h.SetEase(c.ease);
        Run(0.5f);
        EXPECT_NEAR(t->position().x, c.expectedAtHalf, 1e-3f);
        tweens.Clear();
    }
}

TEST_F(TweenManagerTest, ADelayHoldsTheTweenAndItStartsFromWhereTheTargetIsWhenTheDelayEnds) {
    Transform* t = Make("t");
    bool completed = false;
    tweens.Move(t, {10, 0, 0}, 1).SetDelay(0.5f).SetEase(Ease::Linear).OnComplete([&] { completed = true; });
    Run(0.25f);
    EXPECT_EQ(t->position(), Vec3::zero);  // untouched during the delay
    t->SetPosition({4, 0, 0});             // moved by someone else before the tween starts
    // The first 0.25 s uses up the delay and the rest is half of the move, so x is 4 + 0.5 * 6 =
    // 7. The delay adds to the duration and is not part of it.
    Run(0.25f + 0.5f);
    EXPECT_NEAR(t->position().x, 7, 1e-3f);  // half-way from 4, not from 0
    EXPECT_FALSE(completed);
    Run(0.5f);
    EXPECT_TRUE(completed);
    EXPECT_EQ(t->position(), Vector3(10, 0, 0));
}

TEST_F(TweenManagerTest, ATweenFinishesOnTheFrameItsTimeIsUpAtAnyFrameRate) {
    // At some rates the float frame times add up to a hair under one second after a second's worth of frames.
    for (int rate : {25, 30, 50, 60, 144}) {
        SCOPED_TRACE(rate);
        const float dt = 1.0f / static_cast<float>(rate);
        Transform* t = Make("t");
        int plain = 0, delayed = 0;
        tweens.Move(t, {1, 0, 0}, 1).OnComplete([&] { ++plain; });
        float value = 0;
        // With no duration of its own, this one is due the moment its delay ends, so the delay
        // needs the same tolerance for rounding as the duration.
        tweens.Float(&value, 1, 0).SetDelay(1).OnComplete([&] { ++delayed; });
        for (int i = 0; i < rate - 1; ++i) tweens.Update(dt, dt);
        // The tolerance must stay well below one frame: at 25 frames per second, 24 frames are
        // 0.96 s and nothing may have finished.
        EXPECT_EQ(plain + delayed, 0);
        tweens.Update(dt, dt);
        EXPECT_EQ(plain, 1);
        EXPECT_EQ(delayed, 1);
    }
}

TEST_F(TweenManagerTest, AZeroOrBrokenDurationFinishesOnTheFirstUpdate) {
    // NaN is listed because a test for "zero or less" does not catch it: it compares false with
    // everything.
    for (float seconds : {0.0f, -1.0f, NAN, INFINITY * -1}) {
        SCOPED_TRACE(seconds);
        Transform* t = Make("t");
        int completed = 0;
        tweens.Move(t, {1, 2, 3}, seconds).OnComplete([&] { ++completed; });
        EXPECT_EQ(t->position(), Vec3::zero);  // nothing happens before the manager steps
        tweens.Update(kFrame, kFrame);
        EXPECT_EQ(t->position(), Vector3(1, 2, 3));
        EXPECT_EQ(completed, 1);
    }
}

TEST_F(TweenManagerTest, AHugeFrameFinishesTheTweenWithoutOvershootingItsEnd) {
    Transform* t = Make("t");
    // OutBack goes beyond its end on the way. A step of 5 s on a tween of 0.5 s must be clamped to
    // the end of the curve, where the value is exactly 1.
    tweens.Move(t, {1, 0, 0}, 0.5f).SetEase(Ease::OutBack);
    tweens.Update(5.0f, 5.0f);
    EXPECT_EQ(t->position(), Vector3(1, 0, 0));
}

TEST_F(TweenManagerTest, GameTimeTweensFollowTheScaledTimeAndUnscaledOnesTheRealTime) {
    Transform* game = Make("game");
    Transform* real = Make("real");
    tweens.Move(game, {10, 0, 0}, 1).SetEase(Ease::Linear);
    tweens.Move(real, {10, 0, 0}, 1).SetEase(Ease::Linear).SetUnscaledTime();
    // Update takes the scaled step first and the real one second. Thirty real frames are half a
    // second, so only the unscaled tween gets to 5.
    for (int i = 0; i < 30; ++i) tweens.Update(0, kFrame);  // time scale 0
    EXPECT_EQ(game->position().x, 0);
    EXPECT_NEAR(real->position().x, 5, 1e-3f);
}

// ---- jump ----

TEST_F(TweenManagerTest, ASingleJumpBetweenEqualHeightsPeaksAtItsHeightAtHalfTime) {
    Transform* t = Make("t", {0, 1, 0});
    tweens.Jump(t, {0, 1, 10}, 2, 1, 1);  // default ease: the forward part is 0.75 of the way at half time
    Run(0.5f);
    // The hop adds its height of 2 to the starting height of 1, and z is 0.75 * 10.
    ExpectNear(t->position(), {0, 3, 7.5f}, 1e-3f);
}

TEST_F(TweenManagerTest, JumpHopsAreEvenlySpacedOverTheStraightRiseWhateverTheEase) {
    struct Case {
        float at;
        float expectedY;  // start y 0, end y 4 (linear rise), two hops of height 1
    };
    // The height is the straight rise 4t plus a parabola 4u(1 - u), where u is the fraction of the
    // current hop. At 1/6 the first of two hops is a third done: 4/6 + 4 * 1/3 * 2/3 = 4/6 + 8/9.
    const Case cases[] = {{0.25f, 1 + 1}, {0.5f, 2}, {0.75f, 3 + 1}, {1.0f / 6, 4.0f / 6 + 8.0f / 9}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.at);
        Transform* t = Make("t");
        tweens.Jump(t, {0, 4, 0}, 1, 2, 1).SetEase(Ease::Linear);
        Run(c.at);
        EXPECT_NEAR(t->position().y, c.expectedY, 1e-3f);
        tweens.Clear();
    }
    // With an ease the hops keep to raw time: the top of the only hop is still at half time.
    Transform* eased = Make("eased");
    tweens.Jump(eased, {0, 0, 0}, 1, 1, 1).SetEase(Ease::InCubic);
    Run(0.5f);
    // InCubic is only at 0.125 by now; a hop that followed it would be at 4 * 0.125 * 0.875 =
    // 0.4375 instead of 1.
    EXPECT_NEAR(eased->position().y, 1, 1e-3f);
}

TEST_F(TweenManagerTest, AJumpWithNoHopsAskedStillMakesOne) {
    Transform* t = Make("t");
    // A hop count of 0 is raised to 1, so the top is again reached at half time.
    tweens.Jump(t, {0, 0, 0}, 1, 0, 1);
    Run(0.5f);
    EXPECT_NEAR(t->position().y, 1, 1e-3f);
}

// ---- rotation ----

TEST_F(TweenManagerTest, RotationsTakeTheShortestWay) {
    struct Case {
        float fromYaw, toYaw;
        float expectedYawAtHalf;  // linear ease
        float largestTurn;         // degrees away from the start at any frame
    };
    // From 0 to 270 the short way is -90, so half-way is -45, which reads as 315. From 0 to 750
    // leaves 30 once the full turns are gone, so half-way is 15.
    const Case cases[] = {
        {10, 350, 0, 20},     // through 0, never through 180
        {350, 10, 0, 20},
        {0, 270, 315, 90},    // a quarter turn back, not three quarters on
        {170, 190, 180, 20},
        {0, 750, 15, 30},     // two full turns asked for are dropped
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.fromYaw) + " to " + std::to_string(c.toYaw));
        Transform* t = Make("t");
        t->SetEulerAngles({0, c.fromYaw, 0});
        const Quaternion start = t->rotation();
        tweens.Rotate(t, {0, c.toYaw, 0}, 1).SetEase(Ease::Linear);
        float largest = 0;
        for (int i = 0; i < 60; ++i) {
            tweens.Update(kFrame, kFrame);
            // The end orientation is the same whichever way the turn goes, so only the largest
            // distance from the start reveals a long way round.
            largest = std::max(largest, AngleBetween(start, t->rotation()));
            // Index 29 is the thirtieth frame, half a second in.
            if (i == 29) {
                EXPECT_NEAR(AngleDifference(Yaw(*t), c.expectedYawAtHalf), 0, 0.05f);
            }
        }
        EXPECT_LE(largest, c.largestTurn + 0.05f);
        // Compared as rotations, because yaws of 750 and 30 differ as numbers but are the same
        // orientation.
        EXPECT_LT(AngleBetween(t->rotation(), EulerToQuaternion({0, c.toYaw, 0})), 0.01f);
    }
}

// ---- loops ----

TEST_F(TweenManagerTest, LoopsRestartOrGoBackAndForthAndCompleteAfterTheLast) {
    struct Case {
        int loops;
        LoopType type;
        float at;
        float expectedX;  // linear move 0 -> 10 lasting 1 s
        bool active;
    };
    // An even number of Yoyo runs ends at the start and an odd number at the end. At 1.25 s the
    // second run is a quarter of the way back, at 7.5. A count of -1 never finishes: 7.25 s is a
    // quarter into the eighth run.
    const Case cases[] = {
        {2, LoopType::Restart, 1.5f, 5, true},   {2, LoopType::Restart, 2.0f, 10, false},
        {2, LoopType::Yoyo, 1.25f, 7.5f, true},  {2, LoopType::Yoyo, 2.0f, 0, false},
        {3, LoopType::Yoyo, 3.0f, 10, false},    {-1, LoopType::Restart, 7.25f, 2.5f, true},
        {0, LoopType::Restart, 1.0f, 10, false},  // no loops asked means one run
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.loops) + " loops, at " + std::to_string(c.at));
        Transform* t = Make("t");
        int completed = 0;
        TweenHandle h = tweens.Move(t, {10, 0, 0}, 1).SetEase(Ease::Linear).SetLoops(c.loops, c.type);
        h.OnComplete([&] { ++completed; });
        Run(c.at);
        EXPECT_NEAR(t->position().x, c.expectedX, 1e-3f);
        EXPECT_EQ(h.IsActive(), c.active);
        // The callback belongs to the whole tween: it runs once after the last loop, not after
        // each.
        EXPECT_EQ(completed, c.active ? 0 : 1);
        tweens.Clear();
    }
}

// ---- targets ----

TEST_F(TweenManagerTest, CompletingATargetFinishesItsTweensInCreationOrderAndLeavesOthersRunning) {
    Transform* a = Make("a");
    Transform* b = Make("b");
    float property = 0;
    std::vector<std::string> order;
    // The move reuses the filler's slot, so it sits in the pool before the rotate that was made first.
    TweenHandle filler = tweens.Move(b, {9, 9, 9}, 1);
    tweens.Rotate(a, {0, 90, 0}, 1).OnComplete([&] { order.push_back("rotate"); });
    filler.Kill();
    tweens.Move(a, {1, 2, 3}, 1).OnComplete([&] {
        order.push_back("move");
        EXPECT_EQ(a->position(), Vector3(1, 2, 3));  // the end value is in place when the callback runs
    });
    tweens.Float(&property, 5, 1).SetTarget(a->gameObject()).OnComplete([&] { order.push_back("other target"); });
    tweens.Float(&property, 7, 1).SetTarget(a).OnComplete([&] { order.push_back("float"); });
    TweenHandle onB = tweens.Move(b, {5, 0, 0}, 1);
    tweens.Update(kFrame, kFrame);

    // The count covers the rotate, the move and the float filed under the transform; the float
    // filed under the game object and the move of b are not touched.
    EXPECT_EQ(tweens.Complete(a), 3);
    EXPECT_EQ(order, (std::vector<std::string>{"rotate", "move", "float"}));
    EXPECT_LT(AngleBetween(a->rotation(), EulerToQuaternion({0, 90, 0})), 0.01f);
    // Two tweens write this value, one towards 5 and one towards 7. It reads 7 because the
    // completed one wrote last.
    EXPECT_EQ(property, 7);
    EXPECT_TRUE(onB.IsActive());
    EXPECT_FALSE(tweens.IsTweening(a));
    EXPECT_TRUE(tweens.IsTweening(a->gameObject()));  // filed under the object, not its transform
    EXPECT_EQ(tweens.Complete(a), 0);
}

TEST_F(TweenManagerTest, CompletingATweenStillInItsDelayTakesItStraightToTheEnd) {
    Transform* t = Make("t", {1, 0, 0});
    tweens.Jump(t, {5, 0, 0}, 1, 1, 1).SetDelay(3);
    tweens.Update(kFrame, kFrame);
    // The tween has not begun when this arrives, so completing it has to skip the remaining delay
    // as well as the motion.
    EXPECT_EQ(tweens.Complete(t), 1);
    EXPECT_EQ(t->position(), Vector3(5, 0, 0));
}

TEST_F(TweenManagerTest, ACompletionCallbackThatStartsANewTweenOnTheSameTargetLeavesItRunning) {
    // The shake pattern: complete what runs, then start afresh.
    Transform* t = Make("t");
    // Declared outside the callback, which captures it by reference and fills it in.
    TweenHandle fresh;
    tweens.Move(t, {1, 0, 0}, 1).OnComplete([&] { fresh = tweens.Move(t, {2, 0, 0}, 1); });
    // Only the tween that existed at the time of the call is counted and finished. Taking in the
    // new one too would move t on to 2, and a callback that restarts itself would never let the
    // call end.
    EXPECT_EQ(tweens.Complete(t), 1);
    EXPECT_TRUE(fresh.IsActive());
    EXPECT_EQ(t->position(), Vector3(1, 0, 0));
}

TEST_F(TweenManagerTest, KillingATargetStopsItsTweensWhereTheyAreWithoutCallbacks) {
    Transform* t = Make("t");
    int completed = 0;
    tweens.Move(t, {10, 0, 0}, 1).SetEase(Ease::Linear).OnComplete([&] { ++completed; });
    tweens.ShakePosition(t, 1, 1.0f).OnComplete([&] { ++completed; });
    Run(0.5f);
    const Vector3 where = t->position();
    EXPECT_EQ(tweens.Kill(t), 2);
    Run(1);
    // Exact equality shows that nothing writes after the kill. The shake does not go back to its
    // start either; its current offset stays.
    EXPECT_EQ(t->position(), where);
    EXPECT_EQ(completed, 0);
    EXPECT_EQ(tweens.activeCount(), 0u);
}

TEST_F(TweenManagerTest, KillingATargetWithCompleteRunsTheCallbacks) {
    Transform* t = Make("t");
    int completed = 0;
    tweens.Move(t, {10, 0, 0}, 1).OnComplete([&] { ++completed; });
    // With true, Kill acts like Complete: the end value is applied and the callback runs. Without
    // it, both are skipped.
    EXPECT_EQ(tweens.Kill(t, true), 1);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(t->position(), Vector3(10, 0, 0));
}

TEST_F(TweenManagerTest, ADestroyedTargetKillsItsTweensSilently) {
    Transform* t = Make("t");
    GameObject* owner = engine.activeScene().CreateGameObject("owner");
    float property = 0;
    int calls = 0;
    tweens.Move(t, {10, 0, 0}, 1).OnComplete([&] { ++calls; }).OnUpdate([&] { ++calls; });
    // A tween on a getter and setter has no object of its own; SetTarget ties its life to the
    // owner.
    tweens.Float([&] { return property; }, [&](float v) { property = v; ++calls; }, 1, 1).SetTarget(owner);
    Run(0.1f);
    // The calls so far were legitimate, so counting starts again just before the objects go.
    calls = 0;
    const float seen = property;
    // Destroyed at once, not at the end of a frame, so the next Update already meets missing
    // targets. From here on t must not be used.
    DestroyImmediate(t->gameObject());
    DestroyImmediate(owner);
    Run(0.5f);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(property, seen);
    EXPECT_EQ(tweens.activeCount(), 0u);
}

// ---- handles ----

TEST_F(TweenManagerTest, AKilledTweenStopsWhereItIsAndItsHandleGoesStale) {
    Transform* t = Make("t");
    int completed = 0;
    TweenHandle h = tweens.Move(t, {10, 0, 0}, 1).SetEase(Ease::Linear).OnComplete([&] { ++completed; });
    EXPECT_TRUE(h.IsActive());
    EXPECT_TRUE(h.IsPlaying());
    Run(0.5f);
    h.Kill();
    EXPECT_FALSE(h.IsActive());
    EXPECT_FALSE(h);
    Run(1);
    EXPECT_NEAR(t->position().x, 5, 1e-3f);
    EXPECT_EQ(completed, 0);
    h.Kill(true);  // stale: nothing happens
    h.Complete();
    EXPECT_EQ(completed, 0);
}

TEST_F(TweenManagerTest, CompletingAHandleJumpsToTheEndAndRunsTheCallbackOnce) {
    Transform* t = Make("t");
    int completed = 0;
    TweenHandle h = tweens.Move(t, {10, 0, 0}, 1).OnComplete([&] { ++completed; });
    Run(0.2f);
    h.Complete();
    EXPECT_EQ(t->position(), Vector3(10, 0, 0));
    // Runs past the time the tween would have ended by itself, which must not fire the callback a
    // second time.
    Run(1);
    h.Complete();
    EXPECT_EQ(completed, 1);
}

TEST_F(TweenManagerTest, AStaleHandleNeverReachesTheTweenThatReusesItsSlot) {
    Transform* t = Make("t");
    TweenHandle old = tweens.Move(t, {1, 0, 0}, 1);
    old.Kill();
    tweens.Update(kFrame, kFrame);  // the slot is released and reused below
    TweenHandle fresh = tweens.Move(t, {2, 0, 0}, 1).SetEase(Ease::Linear);
    // Setters on a stale handle still return a handle, so the chain compiles and runs without
    // effect. If the delay of 5 s got through to the new tween, it could not arrive within the
    // second run below.
    old.SetDelay(5).SetEase(Ease::InQuad).Kill();
    old.Pause();
    EXPECT_TRUE(fresh.IsPlaying());
    Run(1);
    EXPECT_EQ(t->position(), Vector3(2, 0, 0));
    // Both handles may refer to the same slot, so equality has to depend on more than the slot.
    EXPECT_FALSE(old == fresh);
}

TEST_F(TweenManagerTest, AHandleOutlivingItsManagerIsHarmless) {
    Transform* t = Make("t");
    TweenHandle h;
    {
        TweenManager local;
        h = local.Move(t, {1, 0, 0}, 1);
        EXPECT_TRUE(h.IsActive());
    }
    // The manager has gone out of scope, so the handle must find that out without reading the
    // manager's memory.
    EXPECT_FALSE(h.IsActive());
    h.Kill(true);
    h.SetDelay(1).OnComplete([] {});
    EXPECT_FALSE(TweenHandle{}.IsActive());
}

TEST_F(TweenManagerTest, APausedTweenHoldsUntilPlayedAgain) {
    Transform* t = Make("t");
    TweenHandle h = tweens.Move(t, {10, 0, 0}, 1).SetEase(Ease::Linear);
    Run(0.25f);
    h.Pause();
    EXPECT_TRUE(h.IsActive());
    EXPECT_FALSE(h.IsPlaying());
    // Longer than the 0.75 s left, so a pause that merely hid the progress would show up. Paused
    // time does not count, and the full 0.75 s is still needed after Play().
    Run(1);
    EXPECT_NEAR(t->position().x, 2.5f, 1e-3f);
    h.Play();
    Run(0.75f);
    EXPECT_EQ(t->position().x, 10);
}

TEST_F(TweenManagerTest, NullTargetsAndMissingAccessorsGiveInactiveHandles) {
    // Calling an empty std::function throws std::bad_function_call, so Float has to turn it down
    // when the tween is made, not at its first step.
    std::function<float()> noGetter;
    EXPECT_FALSE(tweens.Move(nullptr, {1, 0, 0}, 1).IsActive());
    EXPECT_FALSE(tweens.Rotate(nullptr, {0, 1, 0}, 1).IsActive());
    EXPECT_FALSE(tweens.Jump(nullptr, {1, 0, 0}, 1, 1, 1).IsActive());
    EXPECT_FALSE(tweens.ShakePosition(nullptr, 1, 1.0f).IsActive());
    // The cast gives the null a float pointer type, so the in-place overload is the one being
    // tested.
    EXPECT_FALSE(tweens.Float(static_cast<float*>(nullptr), 1, 1).IsActive());
    EXPECT_FALSE(tweens.Float(noGetter, [](float) {}, 1, 1).IsActive());
    EXPECT_EQ(tweens.activeCount(), 0u);
    EXPECT_EQ(tweens.Complete(nullptr), 0);
}

// ---- callbacks ----

TEST_F(TweenManagerTest, UpdateCallbacksRunAfterEachAppliedValueButNotDuringTheDelay) {
    Transform* t = Make("t");
    std::vector<float> seen;
    tweens.Move(t, {10, 0, 0}, 0.1f).SetDelay(0.1f).SetEase(Ease::Linear).OnUpdate([&] {
        seen.push_back(t->position().x);
    });
    // Eighteen frames: five silent ones in the delay, seven with a callback, then six after the
    // end that must stay silent.
    Run(0.3f);
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen.size(), 7u);  // frames 6 to 12: the step that ends the delay applies the start value
    EXPECT_NEAR(seen.front(), 0, 1e-4f);
    EXPECT_EQ(seen.back(), 10);
}

TEST_F(TweenManagerTest, TweensStartedDuringAnUpdatePassTakeTheirFirstStepInTheNextPass) {
    Transform* t = Make("t");
    TweenHandle second;
    tweens.Move(t, {1, 0, 0}, 0.5f).OnComplete([&] {
        second = tweens.Move(t, {3, 0, 0}, 1).SetEase(Ease::Linear);
    });
    Run(0.5f);
    ASSERT_TRUE(second.IsActive());
    EXPECT_EQ(t->position(), Vector3(1, 0, 0));  // not advanced in the pass that made it
    EXPECT_EQ(tweens.activeCount(), 1u);
    Run(0.5f);
    // Half-way from 1 to 3 is 2. A step taken already in the pass that created the tween would
    // give about 2.03.
    EXPECT_NEAR(t->position().x, 2, 1e-3f);
    Run(0.5f);
    EXPECT_EQ(t->position(), Vector3(3, 0, 0));
}

TEST_F(TweenManagerTest, CallbacksMayKillCompleteOrClearSafely) {
    Transform* a = Make("a");
    Transform* b = Make("b");
    Transform* c = Make("c");
    std::vector<std::string> log;
    TweenHandle hb = tweens.Move(b, {2, 0, 0}, 5).OnComplete([&] { log.push_back("b"); });
    TweenHandle hc = tweens.Move(c, {3, 0, 0}, 5).OnComplete([&] { log.push_back("c"); });
    // Declared first and assigned afterwards, so the callback can capture it by reference; it is
    // filled in before the first Update runs the callback.
    TweenHandle self;
    self = tweens.Move(a, {1, 0, 0}, 1).OnUpdate([&] {
        // The callback is still running after this, so its captures must stay alive until it
        // returns: the lines below use hb, hc and log.
        self.Kill();  // its own tween, from inside its own callback
        hb.Complete();
        hc.Kill();
        log.push_back("a update");
    }).OnComplete([&] { log.push_back("a"); });
    tweens.Update(kFrame, kFrame);
    // Completing b runs its callback on the spot, in the middle of a's, so "b" comes first. The
    // killed a and c never report.
    EXPECT_EQ(log, (std::vector<std::string>{"b", "a update"}));
    EXPECT_EQ(b->position(), Vector3(2, 0, 0));
    EXPECT_EQ(tweens.activeCount(), 0u);

    // A completion callback that clears the whole manager.
    int after = 0;
    // Clear is called from inside the pass that is stepping the pool, so that pass has to cope
    // with losing every tween, including the one it is finishing.
    tweens.Move(a, {5, 0, 0}, 0.1f).OnComplete([&] { tweens.Clear(); });
    tweens.Move(b, {5, 0, 0}, 1).OnComplete([&] { ++after; });
    Run(0.2f);
    // The move of b lasts a full second and would still be active at 0.2 s, so zero shows that
    // Clear dropped it.
    EXPECT_EQ(tweens.activeCount(), 0u);
    EXPECT_EQ(after, 0);
}

TEST_F(TweenManagerTest, AFloatTweenKilledFromItsOwnSetterNeverReportsCompletion) {
    float value = 0;
    int completed = 0;
    TweenHandle h;
    h = tweens.Float([&] { return value; }, [&](float v) {
        value = v;
        // True only for the final write, so the kill falls between applying the end value and
        // reporting completion, and the kill has to win.
        if (v >= 1) h.Kill();
    }, 1, 0.1f).OnComplete([&] { ++completed; });
    Run(0.2f);
    EXPECT_EQ(value, 1);
    EXPECT_EQ(completed, 0);
    EXPECT_FALSE(h.IsActive());
}

TEST_F(TweenManagerTest, AnUpdateCallbackMayReplaceItself) {
    Transform* t = Make("t");
    int first = 0, second = 0;
    TweenHandle h;
    h = tweens.Move(t, {1, 0, 0}, 1).OnUpdate([&] {
        ++first;
        // This replaces the callback that is running at that moment, which must stay intact until
        // it returns.
        h.OnUpdate([&] { ++second; });
    });
    Run(0.1f);
    EXPECT_EQ(first, 1);
    // The replacement takes over from the next frame: of six frames, the first goes to the old
    // callback and five to the new one.
    EXPECT_EQ(second, 5);
}

TEST_F(TweenManagerTest, ClearDropsEveryTweenWithoutCallbacksAndSlotsAreReused) {
    Transform* t = Make("t");
    int completed = 0;
    // Several tweens may share a target; starting one does not replace those already there.
    for (int i = 0; i < 200; ++i) tweens.Move(t, {1, 0, 0}, 1).OnComplete([&] { ++completed; });
    EXPECT_EQ(tweens.activeCount(), 200u);
    tweens.Clear();
    EXPECT_EQ(tweens.activeCount(), 0u);
    // Twice the duration, so a tween that survived Clear would have moved t and run its callback
    // by now.
    Run(2);
    EXPECT_EQ(completed, 0);
    EXPECT_EQ(t->position(), Vec3::zero);
}
