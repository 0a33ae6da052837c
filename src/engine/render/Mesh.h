#pragma once
// A triangle mesh on the CPU: positions, normals, texture coordinates, indices and local bounds.
// The GL back end uploads it on first draw and again when `version` moves on; the null back end only reads bounds.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Math.h"
#include "engine/render/Bounds.h"

namespace engine {

// Whatever a back end keeps on the GPU for a mesh; freed with the mesh.
class GpuResource {
public:
    virtual ~GpuResource() = default;
};

class Mesh {
public:
    explicit Mesh(std::string meshName = "Mesh") : name(std::move(meshName)) {}

    std::string name;
    std::vector<Vector3> vertices;
    std::vector<Vector3> normals;
    std::vector<Vector2> uv;
    std::vector<Vector4> colors;  // optional per-vertex colour (RGBA); white when empty
    std::vector<uint32_t> indices;  // triangles, counter-clockwise seen from outside

    // Call after editing the arrays: recomputes the bounds and marks the GPU copy stale.
    void MarkChanged();
    const Bounds& bounds() const { return bounds_; }
    uint32_t version() const { return version_; }
    size_t triangleCount() const { return indices.size() / 3; }

    // Back-end owned GPU copy (see GlRenderBackend).
    mutable std::unique_ptr<GpuResource> gpu;
    mutable uint32_t gpuVersion = 0;

private:
    Bounds bounds_;
    uint32_t version_ = 1;
};

}  // namespace engine
