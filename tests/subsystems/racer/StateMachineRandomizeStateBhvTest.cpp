// The randomise behaviour on a real animator: the value picked on entering its state, over many entries.
#include "subsystems/racer/StateMachineRandomizeStateBhv.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/log/LogCapture.h"
#include "engine/random/Random.h"

namespace {

// Enters an animator state carrying the randomise behaviour again and again, and collects the
// parameter values it writes. Each case picks the integer or the blend mode through useBlendTree,
// and that choice also decides which of the controller's two parameters is written and read. One
// further test covers an empty range in blend mode, which must warn and write nothing.
struct RandomCase {
    const char* what;
    bool useBlendTree;
    int min;
    int max;
    std::set<float> values;
};

class RandomizeTest : public ::testing::TestWithParam<RandomCase> {
protected:
    engine::Engine engine;

    engine::Animator* Build(const StateMachineRandomizeStateBhv& bhv) {
        auto c = std::make_shared<engine::AnimatorController>();
        // Both parameters start at -1, which no case allows, so an entry that writes nothing is
        // noticed.
        c->AddInt("Variant", -1);
        c->AddFloat("Blend", -1);
        engine::AnimationClip clip;
        clip.name = "Pose";
        c->AddState("Idle", clip);
        c->AddBehaviour(c->AddState("Variants", clip), bhv);
        auto* animator = engine.activeScene().CreateGameObject("Racer")->AddComponent<engine::Animator>();
        animator->SetController(c);
        return animator;
    }
};

TEST_P(RandomizeTest, EnteringTheStatePicksEveryAllowedValueAndNothingElse) {
    const RandomCase& c = GetParam();
    StateMachineRandomizeStateBhv bhv;
    bhv.Min = c.min;
    bhv.Max = c.max;
    bhv.useBlendTree = c.useBlendTree;
    bhv.parameterName = c.useBlendTree ? "Blend" : "Variant";
    engine::Animator* animator = Build(bhv);
    engine.Tick(0.02f);
    // A fixed seed makes the 200 draws repeatable, so a value cannot be missed by chance on some
    // runs.
    engine::Random::InitState(3);
    std::set<float> seen;
    for (int i = 0; i < 200; ++i) {
        animator->Play("Variants");
        // Read straight after Play, with no tick between. Exact float comparison in the set works
        // because quarters have exact binary forms.
        seen.insert(c.useBlendTree ? animator->GetFloat("Blend") : static_cast<float>(animator->GetInt("Variant")));
        // Leaves the state so that the next Play counts as a new entry.
        animator->Play("Idle");
    }
    EXPECT_EQ(seen, c.values) << c.what;
}

INSTANTIATE_TEST_SUITE_P(Modes, RandomizeTest,
                         ::testing::Values(RandomCase{"an integer from Min to Max, both included", false, 2, 3, {2, 3}},
                                           RandomCase{"a blend position in steps of a quarter", true, 0, 4,
                                                      {0, 0.25f, 0.5f, 0.75f, 1}}));

TEST_F(RandomizeTest, ABlendWithMaxEqualToMinWarnsAndLeavesTheParameter) {
    StateMachineRandomizeStateBhv bhv;
    bhv.Min = 2;
    bhv.Max = 2;
    bhv.useBlendTree = true;
    bhv.parameterName = "Blend";
    engine::Animator* animator = Build(bhv);
    engine.Tick(0.02f);
    engine::LogCapture log;
    animator->Play("Variants");
    // Still the starting value: with a span of 2 - 2 = 0 there is no position to work out.
    EXPECT_FLOAT_EQ(animator->GetFloat("Blend"), -1);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Max equals Min"));
}

}  // namespace
