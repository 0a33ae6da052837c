// The loop-change behaviour on a real animator: the trigger fires on every update after one full play of the
// state, and the count starts again on each visit.
#include "subsystems/racer/StateMachineLoopChangeBhv.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"

namespace {

class LoopChangeTest : public ::testing::Test {
protected:
    engine::Engine engine;
    engine::Animator* animator = nullptr;

    // "Once" (0.5 s, holds) carries the behaviour; its trigger leads to "After" only when `withExit`.
    void Build(bool withExit) {
        auto c = std::make_shared<engine::AnimatorController>();
        c->AddTrigger("done");
        engine::AnimationClip once;
        once.name = "Once";
        once.length = 0.5f;
        once.loop = false;
        const int first = c->AddState("Once", once);
        const int after = c->AddState("After", once);
        Korvane::StateMachineLoopChangeBhv bhv;
        bhv.stateAfterLoop = "done";
        c->AddBehaviour(first, bhv);
        if (withExit) c->AddTransition(first, after).When(engine::AnimatorConditionMode::If, "done").WithDuration(0);
        animator = engine.activeScene().CreateGameObject("Racer")->AddComponent<engine::Animator>();
        animator->SetController(c);
    }
    Korvane::StateMachineLoopChangeBhv& Behaviour() {
        return *animator->GetBehaviour<Korvane::StateMachineLoopChangeBhv>("Once");
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Tick(0.1f);
    }
};

TEST_F(LoopChangeTest, TheTriggerFiresOnEveryUpdateAfterTheFirstFullPlay) {
    Build(false);
    Frames(5);  // normalised time 1.0: played through, not past
    EXPECT_FALSE(animator->IsTriggerSet("done"));
    EXPECT_EQ(Behaviour().loopIndex(), 0);
    Frames(1);
    EXPECT_TRUE(animator->IsTriggerSet("done"));
    EXPECT_EQ(Behaviour().loopIndex(), 1);
    Frames(3);
    EXPECT_EQ(Behaviour().loopIndex(), 4);
}

TEST_F(LoopChangeTest, LeavingTheStateResetsTheCountForTheNextVisit) {
    Build(true);
    Frames(6);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("After"));
    EXPECT_EQ(Behaviour().loopIndex(), 0);
    animator->Play("Once");
    Frames(5);
    EXPECT_EQ(Behaviour().loopIndex(), 0);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Once"));
}

TEST_F(LoopChangeTest, AnEmptyTriggerNameDefaultsToNothingToFire) {
    EXPECT_EQ(Korvane::StateMachineLoopChangeBhv{}.stateAfterLoop, "");
}

}  // namespace
