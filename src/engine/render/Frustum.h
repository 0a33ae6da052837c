#pragma once
// The six planes of a camera's view volume, taken from its view-projection matrix, and the box test that
// decides visibility.
#include "engine/math/Math.h"
#include "engine/render/Bounds.h"

namespace engine {

class Frustum {
public:
    explicit Frustum(const Matrix4& viewProjection);
    // True when any part of the box may be inside (boxes that straddle a plane count as inside).
    bool Intersects(const Bounds& box) const;

private:
    Vector4 planes_[6];  // inside where dot(plane.xyz, p) + plane.w >= 0
};

}  // namespace engine
