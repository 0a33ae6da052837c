#pragma once
// A world segment as the camera sees it, for drawing lines over the picture: clipped at the camera's near plane,
// so that a line running past the camera is cut where it leaves the view instead of folding back through it.
#include "engine/math/Math.h"

namespace engine {

// The segment from `a` to `b` in the picture's pixels (origin top-left, y down, as 2D drawing lists want it), for a
// picture of `sizePx` through `viewProjection` (GL clip space). False when all of it lies behind the near plane.
// The ends may lie outside the picture: whoever draws clips to the screen.
bool ProjectSegment(const Matrix4& viewProjection, Vector2 sizePx, Vector3 a, Vector3 b, Vector2& outA,
                    Vector2& outB);

}  // namespace engine
