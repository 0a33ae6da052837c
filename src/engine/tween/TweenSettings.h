#pragma once
// Tunables of the tween library, each with its unit.
#include "engine/tween/Ease.h"

namespace engine::TweenSettings {

// Ease of a tween that never sets one.
inline constexpr Ease kDefaultEase = Ease::OutQuad;

// Seconds. A tween within this much of its end counts as ended, so that sixty frames of 1/60 s
// finish a one-second tween even though the float frame times do not add up to exactly 1.
inline constexpr double kEndTolerance = 1e-5;

// Overshoot of the Back curves (about 10 % past the end for OutBack).
inline constexpr float kBackOvershoot = 1.70158f;

// Slots made ready when the manager is created, so the first tweens of a level do not grow the pool.
inline constexpr unsigned kInitialCapacity = 64;

}  // namespace engine::TweenSettings
