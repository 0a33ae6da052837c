#pragma once
// Ease curves: map the raw progress of a tween (0 at its start, 1 at its end) to the progress of its value.
#include <optional>
#include <string_view>

namespace engine {

enum class Ease : unsigned char {
    Unset,  // the library's default ease (see TweenSettings.h)
    Linear,
    InSine, OutSine, InOutSine,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InExpo, OutExpo, InOutExpo,
    InCirc, OutCirc, InOutCirc,
    InBack, OutBack, InOutBack,
    InBounce, OutBounce, InOutBounce,
};

// Eased progress for raw progress t. t is clamped to [0, 1]; every curve gives exactly 0 at 0 and 1 at 1
// (the Back curves leave [0, 1] in between).
float EvaluateEase(Ease ease, float t);

// The ease that `Unset` stands for is resolved here, so callers never see it.
Ease ResolveEase(Ease ease);

// Names as scene data writes them ("OutQuad"); lookup is exact and case-sensitive.
std::string_view EaseName(Ease ease);
std::optional<Ease> ParseEase(std::string_view name);

}  // namespace engine
