#pragma once
// Draws one mesh with the object's transform.
#include <memory>

#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"

namespace engine {

class MeshRenderer : public Renderer {
public:
    std::shared_ptr<Mesh> mesh;

    Bounds bounds() const override;
    void CollectDraws(const CameraView& view, DrawList& out) override;
};

}  // namespace engine
