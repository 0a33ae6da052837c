#pragma once
// The level's measured area: a box that starts at the world origin with no size and grows to enclose the world
// bounds of every enabled renderer on an active object, except those tagged "IgnoreBounds". The margin is then
// added on each side in x and z only, around the same centre. The scatter and the ambient particles share it.
#include "engine/render/Bounds.h"

namespace environment {

inline constexpr const char* kIgnoreBoundsTag = "IgnoreBounds";

engine::Bounds MeasureLevelBounds(float margin);

}  // namespace environment
