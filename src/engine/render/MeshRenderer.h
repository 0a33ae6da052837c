#pragma once
// Draws one mesh with the object's transform.
#include <cstdint>
#include <memory>

#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"

namespace engine {

class MeshRenderer : public Renderer {
public:
    std::shared_ptr<Mesh> mesh;

    Bounds bounds() const override;
    void CollectDraws(const CameraView& view, DrawList& out) override;
    void CountDraws(const CameraView& view, RenderStats& inOutStats) override;

private:
    // World bounds kept until the transform's world pose or the mesh changes: culling asks every frame, and
    // most meshes (the track's tiles) never move.
    mutable Bounds worldBounds_;
    mutable std::shared_ptr<Mesh> boundsMesh_;  // held, so that a new mesh can never reuse its address
    mutable uint32_t boundsMeshVersion_ = 0;
    mutable uint64_t boundsWorldStamp_ = 0;
};

}  // namespace engine
