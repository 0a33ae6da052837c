#pragma once
// The input layer's tunables, each with its unit.
namespace engine::input_settings {

// Share of a stick's travel (0..1) from its centre that reads as zero, so that a worn or resting stick never
// drifts the game; past it the reading rises from 0 to 1 over the rest of the travel.
inline constexpr float kStickDeadZone = 0.25f;

// Open game controllers followed at once; a further one plugged in is left alone.
inline constexpr int kMaxGamepads = 4;

}  // namespace engine::input_settings
