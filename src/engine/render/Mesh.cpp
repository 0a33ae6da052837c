/*
 * Recomputes local bounds from the vertices, or resets them when there are none, and raises the
 * version after each edit.
 */
#include "engine/render/Mesh.h"

namespace engine {

void Mesh::MarkChanged() {
    if (vertices.empty()) {
        bounds_ = Bounds();
    } else {
        Vector3 mn = vertices.front(), mx = vertices.front();
        for (const Vector3& v : vertices) {
            mn = glm::min(mn, v);
            mx = glm::max(mx, v);
        }
        bounds_ = Bounds::FromMinMax(mn, mx);
    }
    ++version_;
}

}  // namespace engine
