#include "engine/render/Bounds.h"

#include <cmath>

namespace engine {

Bounds Bounds::Transformed(const Matrix4& m) const {
    // The box's centre moves with the matrix; its extents become the sum of the absolute axis contributions.
    const Vector3 c = Vector3(m * Vector4(center, 1.0f));
    Vector3 e{0, 0, 0};
    for (int axis = 0; axis < 3; ++axis) {
        const Vector3 column = Vector3(m[axis]);
        e += glm::abs(column) * extents[axis];
    }
    Bounds out;
    out.center = c;
    out.extents = e;
    return out;
}

}  // namespace engine
