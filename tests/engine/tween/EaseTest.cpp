// Ease curves: their ends, known points, symmetry and the names scene data uses.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/tween/Ease.h"

using namespace engine;

namespace {

// Feeds fixed times to EvaluateEase, which turns a time fraction into a progress fraction, and
// compares the results with exact ends, hand-worked points and shape rules. This list drives the
// checks that hold for every curve in it, Unset included, and a new curve has to be entered here
// to get them. The narrower tests keep lists of their own, because Back curves leave the range 0
// to 1 and Bounce curves run backwards on the way. Name() labels each loop pass, so a failure says
// which curve broke.
const std::vector<Ease> kAllEases = {
    Ease::Unset,     Ease::Linear,    Ease::InSine,     Ease::OutSine,   Ease::InOutSine, Ease::InQuad,
    Ease::OutQuad,   Ease::InOutQuad, Ease::InCubic,    Ease::OutCubic,  Ease::InOutCubic, Ease::InQuart,
    Ease::OutQuart,  Ease::InOutQuart, Ease::InExpo,    Ease::OutExpo,   Ease::InOutExpo, Ease::InCirc,
    Ease::OutCirc,   Ease::InOutCirc, Ease::InBack,     Ease::OutBack,   Ease::InOutBack, Ease::InBounce,
    Ease::OutBounce, Ease::InOutBounce,
};

std::string Name(Ease e) { return std::string(EaseName(e)); }

}  // namespace

TEST(Ease, EveryCurveStartsAtExactlyZeroAndEndsAtExactlyOneAndClampsOutsideTheRange) {
    for (Ease e : kAllEases) {
        SCOPED_TRACE(Name(e));
        // Exact equality on purpose: a sine or power formula that ends on 0.9999999 would fail
        // here.
        EXPECT_EQ(EvaluateEase(e, 0.0f), 0.0f);
        EXPECT_EQ(EvaluateEase(e, 1.0f), 1.0f);
        EXPECT_EQ(EvaluateEase(e, -0.5f), 0.0f);
        EXPECT_EQ(EvaluateEase(e, 2.0f), 1.0f);
        // NaN compares false with everything, so a plain range check lets it through; it has to
        // come out as the start.
        EXPECT_EQ(EvaluateEase(e, NAN), 0.0f);
    }
}

TEST(Ease, CurvesPassThroughTheirKnownPoints) {
    struct Case {
        Ease ease;
        float t;
        float expected;
    };
    // Worked by hand from the usual formulas. InOutQuad at 0.25 is 2 * 0.0625 = 0.125, InCirc at
    // 0.6 is 1 - sqrt(1 - 0.36) = 0.2, and InBounce at 0.5 mirrors OutBounce: 1 - 0.765625 =
    // 0.234375.
    const Case cases[] = {
        {Ease::Linear, 0.5f, 0.5f},
        {Ease::Linear, 0.2f, 0.2f},
        {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::Unset, 0.5f, 0.75f},  // the default is OutQuad
        {Ease::InQuad, 0.5f, 0.25f},
        {Ease::InOutQuad, 0.25f, 0.125f},
        {Ease::InOutQuad, 0.75f, 0.875f},
        {Ease::InCubic, 0.5f, 0.125f},
        {Ease::OutCubic, 0.5f, 0.875f},
        {Ease::InOutCubic, 0.25f, 0.0625f},
        {Ease::InSine, 0.5f, 1.0f - std::sqrt(0.5f)},
        {Ease::OutSine, 0.5f, std::sqrt(0.5f)},
        {Ease::InOutSine, 0.5f, 0.5f},
        {Ease::InQuart, 0.5f, 0.0625f},
        {Ease::OutQuart, 0.5f, 0.9375f},
        {Ease::OutExpo, 0.5f, 1.0f - 1.0f / 32.0f},
        {Ease::InCirc, 0.6f, 0.2f},
        {Ease::OutBounce, 1.0f / 2.75f, 1.0f},  // the first arc lands on the floor
        {Ease::OutBounce, 0.5f, 0.765625f},
        {Ease::InBounce, 0.5f, 0.234375f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Name(c.ease) + " at " + std::to_string(c.t));
        EXPECT_NEAR(EvaluateEase(c.ease, c.t), c.expected, 1e-5f);
    }
}

TEST(Ease, BackCurvesOvershootByAboutTenPercentOnTheirOwnSide) {
    // Seeded with the normal range, so a curve that never leaves it keeps 0 or 1 and fails below.
    float lowest = 0, highest = 1;
    for (int i = 1; i < 100; ++i) {
        const float t = static_cast<float>(i) / 100.0f;
        lowest = std::min(lowest, EvaluateEase(Ease::InBack, t));
        highest = std::max(highest, EvaluateEase(Ease::OutBack, t));
    }
    EXPECT_NEAR(lowest, -0.1f, 0.005f);
    EXPECT_NEAR(highest, 1.1f, 0.005f);
    EXPECT_LT(EvaluateEase(Ease::InOutBack, 0.1f), 0.0f);
    EXPECT_GT(EvaluateEase(Ease::InOutBack, 0.9f), 1.0f);
}

TEST(Ease, SmoothCurvesNeverGoBackwardsAndStayBetweenTheEnds) {
    // Back and Bounce are left out because they do go backwards; Unset evaluates as OutQuad, which
    // is listed.
    const Ease monotone[] = {Ease::Linear, Ease::InSine,  Ease::OutSine,  Ease::InOutSine, Ease::InQuad,
                             Ease::OutQuad, Ease::InOutQuad, Ease::InCubic, Ease::OutCubic, Ease::InOutCubic,
                             Ease::InQuart, Ease::OutQuart, Ease::InOutQuart, Ease::InExpo, Ease::OutExpo,
                             Ease::InOutExpo, Ease::InCirc, Ease::OutCirc, Ease::InOutCirc};
    for (Ease e : monotone) {
        SCOPED_TRACE(Name(e));
        float previous = 0;
        for (int i = 1; i <= 200; ++i) {
            const float v = EvaluateEase(e, static_cast<float>(i) / 200.0f);
            // The slack forgives rounding between neighbouring samples on flat stretches. The
            // upper limit has none, so even a tiny overshoot fails.
            EXPECT_GE(v, previous - 1e-6f);
            EXPECT_LE(v, 1.0f);
            previous = v;
        }
    }
}

TEST(Ease, InOutCurvesArePointSymmetricAboutTheMiddle) {
    const Ease inOut[] = {Ease::InOutSine, Ease::InOutQuad,  Ease::InOutCubic, Ease::InOutQuart,
                          Ease::InOutExpo, Ease::InOutCirc,  Ease::InOutBack,  Ease::InOutBounce};
    for (Ease e : inOut) {
        SCOPED_TRACE(Name(e));
        EXPECT_NEAR(EvaluateEase(e, 0.5f), 0.5f, 1e-5f);
        // Mirrored times must add up to 1: InOutQuad gives 0.18 at 0.3 and 0.82 at 0.7.
        for (float t : {0.1f, 0.3f, 0.45f}) EXPECT_NEAR(EvaluateEase(e, t) + EvaluateEase(e, 1 - t), 1.0f, 1e-5f);
    }
}

TEST(Ease, NamesRoundTripAndUnknownNamesAreRefused) {
    for (Ease e : kAllEases) {
        SCOPED_TRACE(Name(e));
        // Unset has to come back as Unset, not as the OutQuad it stands for, and no two curves may
        // share a name.
        EXPECT_EQ(ParseEase(EaseName(e)), e);
    }
    EXPECT_EQ(ParseEase("outQuad"), std::nullopt);  // exact spelling only
    EXPECT_EQ(ParseEase(""), std::nullopt);
    EXPECT_EQ(ParseEase("Elastic"), std::nullopt);
    EXPECT_EQ(ResolveEase(Ease::Unset), Ease::OutQuad);
    EXPECT_EQ(ResolveEase(Ease::InBack), Ease::InBack);
}
