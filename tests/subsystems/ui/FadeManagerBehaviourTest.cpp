// The shader fade: set-up of the image and material, the curve's timing at two speeds, the one-shot start cover,
// a paused game, and what each direction raises and hides.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Engine.h"
#include "engine/render/Material.h"
#include "engine/render/ShaderNames.h"
#include "engine/time/Time.h"
#include "engine/ui/Image.h"
#include "subsystems/ui/FadeManagerBehaviour.h"

using namespace engine;
using Korvane::AnimationCurve;
using Korvane::BoolVariable;
using Korvane::FloatConstant;
using Korvane::VoidChannel;
using Korvane::Managers::FadeManagerBehaviour;

namespace {

// These cases start fades on a component that steps a material's progress along a curve, then read
// that progress, the image's active state and the count of channel raises after a known number of
// frames. Build must run first and once per case, since it creates the objects and adds the
// listeners. Progress 1 is a covered screen and 0 a clear one. Here StartFadeIn covers and
// StartFadeOut uncovers.
constexpr float kFrame = 1.0f / 32.0f;  // exact in binary: 0.25 s is 8 frames

class FadeManagerBehaviourTest : public ::testing::Test {
protected:
    // Built the way scene data builds it: fields set on an inactive object, which is then activated. The component
    // starts idle (disabled), as a scene that does not want a fade at start sets it.
    FadeManagerBehaviour* Build(bool coveredAtStart, float speed = 1.0f) {
        startFaded.SetValue(coveredAtStart);
        speedFactor = std::make_unique<FloatConstant>(speed);
        GameObject* root = engine.activeScene().CreateGameObject("fade");
        // The object stays inactive until all fields are set, so that activation sees the
        // material, the curve and the start flag.
        root->SetActive(false);
        GameObject* picture = engine.activeScene().CreateGameObject("cover");
        picture->transform()->SetParent(root->transform(), false);
        image = picture->AddComponent<Image>();
        fade = root->AddComponent<FadeManagerBehaviour>();
        fade->fadeMaterial = material;
        fade->transition = AnimationCurve::Linear(0, 0, 0.5f, 1);
        fade->timeScale = speedFactor.get();
        // The component begins with a channel of its own, so a case can tell whether a start
        // request's channel took its place.
        fade->fadeCompleted = &initial;
        fade->startFaded = &startFaded;
        fade->SetEnabled(false);
        root->SetActive(true);
        completed.AddListener([this] { ++raised; });
        initial.AddListener([this] { ++initialRaised; });
        return fade;
    }
    // Progress is read from the material the fixture shares with the fade, so it can still be read
    // after the fade is destroyed.
    float progress() const { return material->GetFloat(ShaderProps::kProgress); }
    bool imageShown() const { return image->gameObject()->activeSelf(); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Tick(kFrame);
    }

    Engine engine;
    std::shared_ptr<Material> material = std::make_shared<Material>(Shaders::kFade, "fade");
    BoolVariable startFaded;
    std::unique_ptr<FloatConstant> speedFactor;
    VoidChannel completed;
    VoidChannel initial;
    int raised = 0;
    int initialRaised = 0;
    Image* image = nullptr;
    FadeManagerBehaviour* fade = nullptr;
};

}  // namespace

TEST_F(FadeManagerBehaviourTest, AClearStartHidesTheImageAndGivesItTheFadeMaterialItself) {
    Build(/*coveredAtStart=*/false);
    EXPECT_EQ(fade->image.Get(), image);
    EXPECT_FALSE(imageShown());
    EXPECT_EQ(image->material, material);
}

TEST_F(FadeManagerBehaviourTest, ACoveredStartShowsTheImageAtFullProgress) {
    Build(/*coveredAtStart=*/true);
    EXPECT_TRUE(imageShown());
    EXPECT_FLOAT_EQ(progress(), 1.0f);
}

// The frame count is the curve's 0.5 s divided by the speed, in frames of 1/32 s: 0.5 / 2 * 32 = 8
// at speed 2.
struct SpeedCase {
    float speed;
    int framesToCover;  // frames of 1/32 s
};

class FadeSpeeds : public FadeManagerBehaviourTest, public ::testing::WithParamInterface<SpeedCase> {};

TEST_P(FadeSpeeds, ACoveringFadeFollowsTheCurveAtItsSpeedAndRaisesItsChannelOnceAtTheEnd) {
    Build(false, GetParam().speed);
    fade->StartFadeIn(&completed);
    EXPECT_TRUE(imageShown());
    // One frame before the end, progress is 15/16 = 0.9375 at speed 1 and 7/8 = 0.875 at speed 2,
    // both inside the bounds checked below.
    Frames(GetParam().framesToCover - 1);
    EXPECT_EQ(raised, 0);
    EXPECT_GT(progress(), 0.5f);
    EXPECT_LT(progress(), 1.0f);
    Frames(1);
    EXPECT_EQ(raised, 1);
    EXPECT_FLOAT_EQ(progress(), 1.0f);
    EXPECT_FALSE(fade->enabled());
    EXPECT_TRUE(imageShown());
    // Further frames must not raise the channel again, as the component disabled itself when the
    // fade ended. The initial channel stays silent because the one passed to StartFadeIn replaced
    // it.
    Frames(10);
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(initialRaised, 0);
}

// 0.5 s of curve: 16 frames at speed 1, 8 frames at speed 2.
INSTANTIATE_TEST_SUITE_P(FadeManagerBehaviour, FadeSpeeds, ::testing::Values(SpeedCase{1, 16}, SpeedCase{2, 8}));

TEST_F(FadeManagerBehaviourTest, AnUncoveringFadeRaisesNothingAndHidesTheImageAtTheEnd) {
    Build(true);
    fade->StartFadeOut(&completed);
    // Eight frames are 0.25 s, half of the curve, so progress has come down from 1 to 0.5.
    Frames(8);
    EXPECT_NEAR(progress(), 0.5f, 1e-5f);
    EXPECT_TRUE(imageShown());
    Frames(8);
    EXPECT_FLOAT_EQ(progress(), 0.0f);
    EXPECT_FALSE(imageShown());
    EXPECT_EQ(raised, 0);
    // The stored channel is the one a later covering fade raises.
    fade->StartFade(true);
    Frames(16);
    EXPECT_EQ(raised, 1);
}

// The screen is already covered, so the first covering request only uses up the start flag. The
// component stays disabled, yet the channel is still raised, one frame later and not inside the
// call.
TEST_F(FadeManagerBehaviourTest, ACoveredStartReportsTheFirstCoveringRequestNextFrameWithoutAnimating) {
    Build(true);
    fade->StartFadeIn(&completed);
    EXPECT_FALSE(startFaded.Value());
    EXPECT_EQ(raised, 0);
    EXPECT_FALSE(fade->enabled());
    Frames(1);
    EXPECT_EQ(raised, 1);
    EXPECT_FLOAT_EQ(progress(), 1.0f);

    // The start cover is one-shot: the next request animates the whole curve from clear.
    fade->StartFadeIn(&completed);
    // One frame is 1/32 s of a 0.5 s curve, so progress drops from the covered 1 to 0.0625. The
    // remaining 15 frames complete the fade and bring the second raise.
    Frames(1);
    EXPECT_NEAR(progress(), 0.0625f, 1e-5f);
    EXPECT_EQ(raised, 1);
    Frames(15);
    EXPECT_EQ(raised, 2);
}

// Only a covering request uses up the flag; an uncovering one leaves it true.
TEST_F(FadeManagerBehaviourTest, AnUncoveringRequestLeavesTheStartCoverFlagAlone) {
    Build(true);
    fade->StartFadeOut(&completed);
    EXPECT_TRUE(startFaded.Value());
}

// What a fade leaves behind when it runs at time scale 0: covering ends at progress 0 with the
// image shown and the channel raised, uncovering ends at progress 1 with the image hidden and no
// raise.
struct PausedCase {
    bool covering;
    float progress;
    int raised;
    bool imageShown;
};

class PausedFades : public FadeManagerBehaviourTest, public ::testing::WithParamInterface<PausedCase> {};

TEST_P(PausedFades, WithTheGamePausedAFadeEndsInItsFirstFrameAtTheCurvesStart) {
    Build(false);
    Time::SetTimeScale(0);
    fade->StartFade(GetParam().covering);
    // The channel is assigned after the fade has started and is still the one raised, so the field
    // is read when the fade ends.
    fade->fadeCompleted = &completed;
    Frames(1);
    EXPECT_FLOAT_EQ(progress(), GetParam().progress);
    EXPECT_EQ(raised, GetParam().raised);
    EXPECT_EQ(imageShown(), GetParam().imageShown);
    EXPECT_FALSE(fade->enabled());
}

INSTANTIATE_TEST_SUITE_P(FadeManagerBehaviour, PausedFades,
                         ::testing::Values(PausedCase{true, 0.0f, 1, true}, PausedCase{false, 1.0f, 0, false}));

TEST_F(FadeManagerBehaviourTest, AnEnabledFadeAtSceneStartUncoversTheScreen) {
    Build(true);
    // Enabling the component without any start request runs an uncovering fade, which takes the
    // usual 16 frames.
    fade->SetEnabled(true);
    Frames(16);
    EXPECT_FLOAT_EQ(progress(), 0.0f);
    EXPECT_FALSE(imageShown());
}

TEST_F(FadeManagerBehaviourTest, DestroyingTheFadeLeavesTheSharedMaterialClear) {
    Build(true);
    // The material outlives the fade, so the fade has to reset it; otherwise whatever else uses it
    // would still see progress 1.
    DestroyImmediate(fade->gameObject());
    EXPECT_FLOAT_EQ(progress(), 0.0f);
}
