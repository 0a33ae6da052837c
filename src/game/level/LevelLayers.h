#pragma once
// The layer of everything a racer can stand on: tiles, plain ground and turning pieces; the racers' downward rays
// use its mask. Targets and the finish volume sit on the goal layer, so that the probes' arcs (which take both
// masks) report them too; markers stay on the default layer.
#include <cstdint>

#include "engine/physics/LayerMask.h"

inline constexpr int kTrackLayer = 8;
inline constexpr engine::LayerMask kTrackLayerMask = engine::LayerMask::Of(kTrackLayer);
inline constexpr const char* kTrackLayerName = "Track";
inline constexpr int kGoalLayer = 9;
inline constexpr engine::LayerMask kGoalLayerMask = engine::LayerMask::Of(kGoalLayer);
inline constexpr const char* kGoalLayerName = "Goal";
// What a trajectory probe's arc can end on.
inline constexpr engine::LayerMask kProbeLayerMask{kTrackLayerMask.value | kGoalLayerMask.value};
