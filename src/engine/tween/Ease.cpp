/*
 * Turns a tween's raw progress into eased progress with one closed-form curve per Ease value, and
 * translates eases to and from text. EvaluateEase settles the two ends first, then resolves Unset
 * to the configured default and switches on the curve, so its formulas see only t strictly between
 * 0 and 1. Several out forms are the in form turned around as 1 - in(1 - t), and InOut joins two
 * halves into one curve. Both name lookups scan the same table, and nothing here keeps state
 * between calls.
 */
#include "engine/tween/Ease.h"

#include <array>
#include <cmath>
#include <utility>

#include "engine/tween/TweenSettings.h"

namespace engine {

namespace {

constexpr float kPi = 3.14159265358979f;

float OutBounce(float t) {
    // Four parabolic arcs, each lower than the one before, meeting 1 at their tops.
    constexpr float k = 7.5625f;
    // k is w squared, so k * (d / w)^2 is just d^2. The second arc, centred on 1.5 / w, starts at
    // 1 / w with 0.5^2 + 0.75 = 1, which is where the first arc ended; the later constants are
    // paired the same way, so changing one alone opens a gap in the curve.
    constexpr float w = 2.75f;
    if (t < 1.0f / w) return k * t * t;
    if (t < 2.0f / w) {
        t -= 1.5f / w;
        return k * t * t + 0.75f;
    }
    if (t < 2.5f / w) {
        t -= 2.25f / w;
        return k * t * t + 0.9375f;
    }
    t -= 2.625f / w;
    return k * t * t + 0.984375f;
}

// In-out curves run the in curve over the first half and its mirror over the second.
template <class In>
float InOut(float t, In in) {
    // Needs in(1) == 1: at t = 0.5 the second half gives 1 - in(1) / 2 = 0.5, where the first half
    // arrives.
    return t < 0.5f ? in(2 * t) / 2 : 1 - in(2 - 2 * t) / 2;
}

// Negative while t < s / (s + 1), which is the pull back before the start; at t = 1 it gives 1
// whatever s is.
float InBack(float t, float s) { return t * t * ((s + 1) * t - s); }

constexpr std::array<std::pair<Ease, std::string_view>, 26> kNames{{
    {Ease::Unset, "Unset"},
    {Ease::Linear, "Linear"},
    {Ease::InSine, "InSine"},
    {Ease::OutSine, "OutSine"},
    {Ease::InOutSine, "InOutSine"},
    {Ease::InQuad, "InQuad"},
    {Ease::OutQuad, "OutQuad"},
    {Ease::InOutQuad, "InOutQuad"},
    {Ease::InCubic, "InCubic"},
    {Ease::OutCubic, "OutCubic"},
    {Ease::InOutCubic, "InOutCubic"},
    {Ease::InQuart, "InQuart"},
    {Ease::OutQuart, "OutQuart"},
    {Ease::InOutQuart, "InOutQuart"},
    {Ease::InExpo, "InExpo"},
    {Ease::OutExpo, "OutExpo"},
    {Ease::InOutExpo, "InOutExpo"},
    {Ease::InCirc, "InCirc"},
    {Ease::OutCirc, "OutCirc"},
    {Ease::InOutCirc, "InOutCirc"},
    {Ease::InBack, "InBack"},
    {Ease::OutBack, "OutBack"},
    {Ease::InOutBack, "InOutBack"},
    {Ease::InBounce, "InBounce"},
    {Ease::OutBounce, "OutBounce"},
    {Ease::InOutBounce, "InOutBounce"},
}};

}  // namespace

Ease ResolveEase(Ease ease) { return ease == Ease::Unset ? TweenSettings::kDefaultEase : ease; }

float EvaluateEase(Ease ease, float t) {
    // The ends are pinned so that a finished tween lands exactly on its end value whatever the curve's rounding.
    if (!(t > 0)) return 0;  // also catches NaN
    if (t >= 1) return 1;
    const float s = TweenSettings::kBackOvershoot;
    switch (ResolveEase(ease)) {
        case Ease::Unset:
        case Ease::Linear: return t;
        case Ease::InSine: return 1 - std::cos(t * kPi / 2);
        case Ease::OutSine: return std::sin(t * kPi / 2);
        case Ease::InOutSine: return (1 - std::cos(t * kPi)) / 2;
        case Ease::InQuad: return t * t;
        case Ease::OutQuad: return t * (2 - t);
        case Ease::InOutQuad: return InOut(t, [](float u) { return u * u; });
        case Ease::InCubic: return t * t * t;
        case Ease::OutCubic: return 1 - (1 - t) * (1 - t) * (1 - t);
        case Ease::InOutCubic: return InOut(t, [](float u) { return u * u * u; });
        case Ease::InQuart: return t * t * t * t;
        case Ease::OutQuart: return 1 - std::pow(1 - t, 4.0f);
        case Ease::InOutQuart: return InOut(t, [](float u) { return u * u * u * u; });
        case Ease::InExpo: return std::pow(2.0f, 10 * t - 10);
        case Ease::OutExpo: return 1 - std::pow(2.0f, -10 * t);
        case Ease::InOutExpo: return InOut(t, [](float u) { return u <= 0 ? 0.0f : std::pow(2.0f, 10 * u - 10); });
        case Ease::InCirc: return 1 - std::sqrt(1 - t * t);
        case Ease::OutCirc: return std::sqrt(1 - (t - 1) * (t - 1));
        case Ease::InOutCirc: return InOut(t, [](float u) { return 1 - std::sqrt(1 - u * u); });
        case Ease::InBack: return InBack(t, s);
        case Ease::OutBack: return 1 - InBack(1 - t, s);
        case Ease::InOutBack: {
            // The in-out form uses a larger overshoot so each half swings about as far as the single curves.
            const float s2 = s * 1.525f;
            return InOut(t, [s2](float u) { return InBack(u, s2); });
        }
        case Ease::InBounce: return 1 - OutBounce(1 - t);
        case Ease::OutBounce: return OutBounce(t);
        case Ease::InOutBounce: return InOut(t, [](float u) { return 1 - OutBounce(1 - u); });
    }
    // Reached only by a value outside the enumerators, such as a cast integer, which then runs
    // linearly.
    return t;
}

std::string_view EaseName(Ease ease) {
    for (const auto& [value, name] : kNames)
        if (value == ease) return name;
    return "Unset";
}

// The text "Unset" parses to Ease::Unset, so an empty result means an unknown name and not the
// default ease.
std::optional<Ease> ParseEase(std::string_view name) {
    for (const auto& [value, text] : kNames)
        if (text == name) return value;
    return std::nullopt;
}

}  // namespace engine
