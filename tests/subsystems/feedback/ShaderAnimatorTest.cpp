// The shader animator: a transition started by name moves one unit per second of game time and is written into the
// own material of every renderer it knows, until it lands on its final value; an idle animator switches itself
// off. Renderers come from scene data, or else from the animator's object and its active children, once.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Engine.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ShaderNames.h"
#include "engine/time/Time.h"
#include "subsystems/feedback/ShaderAnimator.h"

using namespace engine;
using Korvane::ShaderAnimator;
using Korvane::ShaderParamFloat;

namespace {

constexpr float kFrame = 0.25f;  // s; sums of it are exact, so values can be compared exactly

ShaderParamFloat Record(const char* param, float finalValue) {
    ShaderParamFloat record;
    record.param = param;
    record.finalValue = finalValue;
    return record;
}

// A panel with a renderer, an active child with one and an inactive child with one, all sharing one material.
class ShaderAnimatorTest : public ::testing::Test {
protected:
    ShaderAnimatorTest() {
        panel = AddRenderer(scene.CreateGameObject("Panel"));
        child = AddRenderer(scene.CreateGameObject("Child", panel->transform()));
        hidden = AddRenderer(scene.CreateGameObject("Hidden", panel->transform()));
        hidden->gameObject()->SetActive(false);
        animator = panel->gameObject()->AddComponent<ShaderAnimator>();
        glow = animator->AddShaderParam(Record("_Glow", 1));
        animator->AddShaderParam(Record("_Fade", 0.5f));
    }

    MeshRenderer* AddRenderer(GameObject* go) {
        auto* r = go->AddComponent<MeshRenderer>();
        r->SetSharedMaterial(shared);
        return r;
    }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) engine.Tick(kFrame);
    }

    static float Value(Renderer* r, const char* property) { return r->material()->GetFloat(property); }
    static bool Has(Renderer* r, const char* property) {
        return r->hasOwnMaterial() && r->material()->HasProperty(property);
    }

    Engine engine;
    Scene& scene = engine.activeScene();
    std::shared_ptr<Material> shared = std::make_shared<Material>(Shaders::kLit);
    MeshRenderer* panel = nullptr;
    MeshRenderer* child = nullptr;
    MeshRenderer* hidden = nullptr;
    ShaderAnimator* animator = nullptr;
    ShaderParamFloat* glow = nullptr;
};

}  // namespace

TEST_F(ShaderAnimatorTest, AnIdleAnimatorSwitchesItselfOffInItsFirstFrame) {
    Frames(1);
    EXPECT_FALSE(animator->enabled());
}

TEST_F(ShaderAnimatorTest, ATransitionRunsOneUnitPerSecondIntoEachOwnMaterialAndEndsOnItsFinalValue) {
    Frames(1);
    animator->StartTransition("_Glow");
    EXPECT_TRUE(animator->enabled());
    const float expected[] = {0.25f, 0.5f, 0.75f, 1};
    for (float value : expected) {
        Frames(1);
        EXPECT_EQ(Value(panel, "_Glow"), value);
        EXPECT_EQ(Value(child, "_Glow"), value);
    }
    EXPECT_TRUE(glow->IsCompleted());
    EXPECT_FALSE(shared->HasProperty("_Glow"));  // the asset other renderers share is left alone
    EXPECT_FALSE(Has(panel, "_Fade"));           // only the started transition runs

    EXPECT_TRUE(animator->enabled());
    Frames(1);
    EXPECT_FALSE(animator->enabled());  // the first frame with nothing running
    EXPECT_EQ(Value(panel, "_Glow"), 1);
}

TEST_F(ShaderAnimatorTest, WithoutRenderersFromSceneDataItTakesItsOwnAndItsActiveChildrensOnce) {
    Frames(1);
    // Made after the search: not collected.
    MeshRenderer* late = AddRenderer(scene.CreateGameObject("Late", panel->transform()));
    animator->StartTransition("_Glow");
    Frames(1);
    EXPECT_TRUE(Has(panel, "_Glow"));
    EXPECT_TRUE(Has(child, "_Glow"));
    EXPECT_FALSE(Has(hidden, "_Glow"));
    EXPECT_FALSE(Has(late, "_Glow"));
}

TEST_F(ShaderAnimatorTest, RenderersGivenBySceneDataAreTheOnlyOnesWrittenTo) {
    GameObject* elsewhere = scene.CreateGameObject("Elsewhere");
    MeshRenderer* chosen = AddRenderer(elsewhere);
    animator->AddRenderer(chosen);
    Frames(1);
    animator->StartTransition("_Glow");
    Frames(1);
    EXPECT_EQ(Value(chosen, "_Glow"), kFrame);
    EXPECT_FALSE(Has(panel, "_Glow"));
    EXPECT_FALSE(Has(child, "_Glow"));
}

TEST_F(ShaderAnimatorTest, AnUnknownNameChangesNothingAndLeavesTheSwitchAsItWas) {
    Frames(1);
    animator->StartTransition("_Missing");
    EXPECT_FALSE(animator->enabled());
    animator->StartTransition("_glow");  // names match exactly
    EXPECT_FALSE(animator->enabled());

    animator->StartTransition("_Fade");
    animator->StartTransition("_Missing");
    EXPECT_TRUE(animator->enabled());
    Frames(1);
    EXPECT_FALSE(Has(panel, "_Missing"));
    EXPECT_FALSE(Has(panel, "_glow"));
}

TEST_F(ShaderAnimatorTest, StartingARunningTransitionAgainMakesItAdvanceTwicePerFrame) {
    Frames(1);
    animator->StartTransition("_Glow");
    animator->StartTransition("_Glow");
    Frames(1);
    EXPECT_EQ(Value(panel, "_Glow"), 2 * kFrame);
    Frames(1);
    EXPECT_EQ(Value(panel, "_Glow"), 1);
    EXPECT_TRUE(glow->IsCompleted());
}

TEST_F(ShaderAnimatorTest, TwoTransitionsRunSideBySideEachToItsOwnEnd) {
    Frames(1);
    animator->StartTransition("_Glow");
    animator->StartTransition("_Fade");
    Frames(2);
    EXPECT_EQ(Value(panel, "_Glow"), 0.5f);
    EXPECT_EQ(Value(panel, "_Fade"), 0.5f);
    Frames(2);
    EXPECT_EQ(Value(panel, "_Glow"), 1);
    EXPECT_EQ(Value(panel, "_Fade"), 0.5f);
}

TEST_F(ShaderAnimatorTest, AFinishedTransitionStartedAgainKeepsItsFinalValueAndEndsInItsNextFrame) {
    Frames(1);
    animator->StartTransition("_Glow");
    Frames(5);
    ASSERT_FALSE(animator->enabled());
    animator->StartTransition("_Glow");
    Frames(1);
    EXPECT_EQ(Value(panel, "_Glow"), 1);
    Frames(1);
    EXPECT_FALSE(animator->enabled());
}

TEST_F(ShaderAnimatorTest, APauseHoldsTheTransitionAndADestroyedRendererIsPassedOver) {
    Frames(1);
    animator->StartTransition("_Glow");
    Frames(1);
    Time::SetTimeScale(0);
    Frames(3);
    Time::SetTimeScale(1);
    EXPECT_EQ(Value(panel, "_Glow"), kFrame);

    DestroyImmediate(child->gameObject());
    Frames(1);
    EXPECT_EQ(Value(panel, "_Glow"), 2 * kFrame);
}
