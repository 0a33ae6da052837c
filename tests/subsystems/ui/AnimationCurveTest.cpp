// The fade's curve: held ends, straight segments, and smooth keys.
#include <gtest/gtest.h>

#include "subsystems/ui/AnimationCurve.h"

using Korvane::AnimationCurve;
using Korvane::CurveKey;

// These cases build curves from keys and check what evaluation gives inside, at and beyond those
// keys. The linear curve rises from 0 to 1 over 0.5 s, so time 0.125 reads 0.125 / 0.5 = 0.25.
// Times -1 and 3 lie outside the keys and read the nearest end's value rather than carrying the
// line on.
TEST(AnimationCurve, ALinearCurveHoldsItsEndsAndIsStraightBetween) {
    const AnimationCurve curve = AnimationCurve::Linear(0, 0, 0.5f, 1);
    struct Sample {
        float time, value;
    };
    for (const Sample s : {Sample{-1, 0}, Sample{0, 0}, Sample{0.125f, 0.25f}, Sample{0.25f, 0.5f},
                           Sample{0.5f, 1}, Sample{3, 1}})
        EXPECT_NEAR(curve.Evaluate(s.time), s.value, 1e-6f) << "at " << s.time;
    EXPECT_EQ(curve.lastKeyTime(), 0.5f);
}

// The keys are passed latest first, so the front key having time 0 shows that construction sorts
// them. A straight line would also give 0.5 at the middle; only the samples at 0.1 and 0.9 tell
// easing from linear.
TEST(AnimationCurve, FlatKeysEaseInAndOutAndKeysAreKeptInTimeOrder) {
    const AnimationCurve curve({{1, 1, 0, 0}, {0, 0, 0, 0}});
    EXPECT_EQ(curve.keys().front().time, 0);
    EXPECT_NEAR(curve.Evaluate(0.5f), 0.5f, 1e-6f);
    EXPECT_LT(curve.Evaluate(0.1f), 0.1f);
    EXPECT_GT(curve.Evaluate(0.9f), 0.9f);
}

TEST(AnimationCurve, AOneKeyCurveIsConstantAndAnEmptyOneReadsZero) {
    // Time 5 is far past the single key at 0.3, yet its value 0.7 is what comes back.
    EXPECT_EQ(AnimationCurve({{0.3f, 0.7f}}).Evaluate(5), 0.7f);
    EXPECT_EQ(AnimationCurve({{0.3f, 0.7f}}).lastKeyTime(), 0.3f);
    EXPECT_EQ(AnimationCurve().Evaluate(1), 0.0f);
}
