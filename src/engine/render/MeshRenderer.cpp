#include "engine/render/MeshRenderer.h"

#include "engine/core/Transform.h"

namespace engine {

Bounds MeshRenderer::bounds() const {
    if (!mesh) return Bounds(transform()->position(), Vec3::zero);
    return mesh->bounds().Transformed(transform()->localToWorldMatrix());
}

void MeshRenderer::CollectDraws(const CameraView& view, DrawList& out) {
    if (mesh && !mesh->indices.empty()) AddMeshDraw(view, out, *mesh, transform()->localToWorldMatrix());
}

}  // namespace engine
