// Keyframe curves and clip phases: what a clip reads at a normalised time, and the checks of clip data.
#include "engine/anim/AnimationClip.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace engine {
namespace {

// Exercises clip data without an animator: keyframe lists go straight into SampleCurve, clips from
// MakeClip are asked for their phase, and ValidateClip runs on clips damaged in one place. Phase
// turns a normalised time that may run past one into the 0..1 position at which a curve is read,
// so the first two tests cover the two halves of reading a pose. The table-driven tests print the
// row's input or the message on failure.
TEST(AnimationClip, CurvesInterpolateBetweenKeysAndHoldBeyondThem) {
    const std::vector<Keyframe> keys = {{0.2f, {10, 0, 0}}, {0.6f, {30, -4, 2}}, {1.0f, {30, -4, 2}}};
    struct Case {
        float phase;
        CurveInterpolation interpolation;
        float wantX;
    };
    // Phase 0.3 is a quarter of the way from the key at 0.2 to the one at 0.6. Linear gives 10 +
    // 0.25 * 20 = 15; the smooth weight 3t² - 2t³ is 0.15625 there, which gives 13.125.
    const Case cases[] = {
        {0.0f, CurveInterpolation::Linear, 10},   // before the first key: its value
        {0.2f, CurveInterpolation::Linear, 10},
        {0.3f, CurveInterpolation::Linear, 15},
        {0.4f, CurveInterpolation::Linear, 20},
        {0.3f, CurveInterpolation::Smooth, 13.125f},  // eased: slower near the keys
        {0.4f, CurveInterpolation::Smooth, 20},       // the middle is the same either way
        {0.8f, CurveInterpolation::Smooth, 30},
        {1.0f, CurveInterpolation::Linear, 30},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(SampleCurve(keys, c.phase, c.interpolation).x, c.wantX, 1e-4f) << c.phase;
    // A curve without keys reads as zero, and one with a single key gives that key's value even
    // past its time.
    EXPECT_EQ(SampleCurve({}, 0.5f, CurveInterpolation::Linear), Vector3(0, 0, 0));
    EXPECT_EQ(SampleCurve({{0.5f, {1, 2, 3}}}, 0.9f, CurveInterpolation::Smooth), Vector3(1, 2, 3));
}

TEST(AnimationClip, PhaseWrapsForLoopingClipsAndClampsForHoldingOnes) {
    struct Case {
        bool loop;
        float normalizedTime, want;
    };
    // A looping clip maps the end of a play to 1, not 0: 1.25 wraps to 0.25, but 1.0 and 2.0 read
    // the last pose. Infinity has no usable fraction and must come out as 0.
    const Case cases[] = {
        {true, 0.25f, 0.25f}, {true, 1.25f, 0.25f}, {true, 1.0f, 1.0f}, {true, 2.0f, 1.0f}, {true, 0.0f, 0.0f},
        {false, 0.25f, 0.25f}, {false, 1.25f, 1.0f}, {false, -0.5f, 0.0f},
        {true, std::numeric_limits<float>::infinity(), 0.0f},
    };
    for (const Case& c : cases) {
        AnimationClip clip = MakeClip("c", 1, c.loop);
        EXPECT_FLOAT_EQ(clip.Phase(c.normalizedTime), c.want) << c.loop << " " << c.normalizedTime;
    }
}

TEST(AnimationClip, BuildersKeepOneTrackPerBone) {
    AnimationClip clip = MakeClip("c", 1, true);
    // The second call for "Arm" must add to the track the first one made, so three calls leave two
    // tracks.
    clip.Rotate("Arm", {{0, {1, 0, 0}}}).Move("Arm", {{0, {0, 1, 0}}}).Rotate("Leg", {{0, {2, 0, 0}}});
    ASSERT_EQ(clip.tracks.size(), 2u);
    EXPECT_EQ(clip.tracks[0].bone, "Arm");
    EXPECT_EQ(clip.tracks[0].rotation.size(), 1u);
    EXPECT_EQ(clip.tracks[0].position.size(), 1u);
}

TEST(AnimationClip, BrokenClipDataIsNamedByClipBoneAndKey) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        const char* want;
        std::function<void(AnimationClip&)> spoil;
    };
    const std::vector<Case> cases = {
        {"clip 'Wave': length -1 must be a positive number of seconds", [](AnimationClip& c) { c.length = -1; }},
        {"clip 'Wave', bone 'Arm', rotation key 1: time 0.1 comes before the previous key's 0.5",
         [](AnimationClip& c) { c.tracks[0].rotation = {{0.5f, {}}, {0.1f, {}}}; }},
        {"clip 'Wave', bone 'Arm', position key 0: time -0.5 is outside 0..1",
         [](AnimationClip& c) { c.tracks[0].position = {{-0.5f, {}}}; }},
        {"clip 'Wave', bone 'Arm', rotation key 0: value is not a finite number",
         [nan](AnimationClip& c) { c.tracks[0].rotation[0].value.y = nan; }},
        {"clip 'Wave': a track has no bone name", [](AnimationClip& c) { c.tracks[0].bone.clear(); }},
    };
    for (const Case& c : cases) {
        AnimationClip clip = MakeClip("Wave", 1, true);
        clip.Rotate("Arm", {{0, {0, 0, 0}}, {1, {10, 0, 0}}});
        // The clip has to be sound before it is spoiled, or the one problem counted below might
        // have another cause.
        ASSERT_TRUE(ValidateClip(clip).empty());
        c.spoil(clip);
        const std::vector<std::string> problems = ValidateClip(clip);
        ASSERT_EQ(problems.size(), 1u) << c.want;
        // With position 0, rfind can match only at the start, so this is a prefix test and the
        // message may go on after the expected text.
        EXPECT_EQ(problems[0].rfind(c.want, 0), 0u) << problems[0];
    }
}

}  // namespace
}  // namespace engine
