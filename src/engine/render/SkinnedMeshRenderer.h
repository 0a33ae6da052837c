#pragma once
// A body made of rigid parts that follow bones: each part is a mesh drawn with its bone's transform and a fixed
// offset. Enough for ragdoll racers whose limbs are separate pieces; there is no vertex blending.
#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"

namespace engine {

struct SkinnedPart {
    std::shared_ptr<Mesh> mesh;
    Ref<Transform> bone;      // the part follows this transform; a destroyed bone hides the part
    Matrix4 offset{1.0f};     // from the bone's space to the part's mesh space
};

class SkinnedMeshRenderer : public Renderer {
public:
    std::vector<SkinnedPart> parts;

    void AddPart(std::shared_ptr<Mesh> mesh, Transform* bone, const Matrix4& offset = Matrix4{1.0f}) {
        parts.push_back({std::move(mesh), bone, offset});
    }

    Bounds bounds() const override;
    void CollectDraws(const CameraView& view, DrawList& out) override;
    void CountDraws(const CameraView& view, RenderStats& inOutStats) override;
};

}  // namespace engine
