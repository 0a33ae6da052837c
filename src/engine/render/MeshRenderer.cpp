/*
 * Answers bounds queries from a cached world box and, for a mesh that has indices, adds either a
 * draw or a draw count.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/core/Transform.h"

namespace engine {

Bounds MeshRenderer::bounds() const {
    const Transform& t = *transform();
    if (!mesh) return Bounds(t.position(), Vec3::zero);
    const uint64_t stamp = t.worldStamp();
    // The stamp covers the object's pose, the pointer a swapped mesh and the version a change
    // within the same mesh; without any one test a stale box could be returned.
    if (stamp != boundsWorldStamp_ || mesh != boundsMesh_ || mesh->version() != boundsMeshVersion_) {
        worldBounds_ = mesh->bounds().Transformed(t.localToWorldMatrix());
        boundsWorldStamp_ = stamp;
        boundsMesh_ = mesh;
        boundsMeshVersion_ = mesh->version();
    }
    return worldBounds_;
}

void MeshRenderer::CollectDraws(const CameraView& view, DrawList& out) {
    if (mesh && !mesh->indices.empty()) AddMeshDraw(view, out, *mesh, transform()->localToWorldMatrix());
}

void MeshRenderer::CountDraws(const CameraView&, RenderStats& inOutStats) {
    if (mesh && !mesh->indices.empty() && sharedMaterial()) AddDrawCount(mesh.get(), 0, inOutStats);
}

}  // namespace engine
