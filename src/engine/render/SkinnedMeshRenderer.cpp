/*
 * Draws a body as one rigid mesh per part, placed by the bone's matrix times the part's offset;
 * parts without a mesh or bone are skipped in bounds, draws and counts alike.
 */
#include "engine/render/SkinnedMeshRenderer.h"

namespace engine {

Bounds SkinnedMeshRenderer::bounds() const {
    bool any = false;
    Bounds result(transform()->position(), Vec3::zero);
    for (const SkinnedPart& part : parts) {
        Transform* bone = part.bone.Get();
        if (!part.mesh || !bone) continue;
        const Bounds b = part.mesh->bounds().Transformed(bone->localToWorldMatrix() * part.offset);
        if (any) {
            result.Encapsulate(b);
        } else {
            // The first part replaces the zero-size starting box, so the renderer's own position
            // doesn't stretch the result.
            result = b;
            any = true;
        }
    }
    return result;
}

void SkinnedMeshRenderer::CollectDraws(const CameraView& view, DrawList& out) {
    for (const SkinnedPart& part : parts) {
        Transform* bone = part.bone.Get();
        if (!part.mesh || !bone || part.mesh->indices.empty()) continue;
        AddMeshDraw(view, out, *part.mesh, bone->localToWorldMatrix() * part.offset);
    }
}

void SkinnedMeshRenderer::CountDraws(const CameraView&, RenderStats& inOutStats) {
    // AddMeshDraw adds nothing without a material, so counting stops here to match.
    if (!sharedMaterial()) return;
    for (const SkinnedPart& part : parts)
        if (part.mesh && part.bone && !part.mesh->indices.empty()) AddDrawCount(part.mesh.get(), 0, inOutStats);
}

}  // namespace engine
