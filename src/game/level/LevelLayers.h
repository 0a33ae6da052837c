#pragma once
// The layer of everything a racer can stand on: tiles, plain ground and turning pieces. The racers' downward
// rays and the probes' arcs use this mask; targets, the finish volume and markers stay on the default layer.
#include <cstdint>

#include "engine/physics/LayerMask.h"

inline constexpr int kTrackLayer = 8;
inline constexpr engine::LayerMask kTrackLayerMask = engine::LayerMask::Of(kTrackLayer);
inline constexpr const char* kTrackLayerName = "Track";
