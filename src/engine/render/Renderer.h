#pragma once
// The base of every component that draws: mesh renderers, skinned mesh renderers, line renderers and particle
// systems. It holds the material (shared, or its own copy), the per-renderer property block, the world bounds
// and whether a camera rendered it in the last frame.
//
// The rest of the rendering interface:
//   Camera.h         perspective camera, the main camera, world <-> screen conversions
//   Material.h       materials, property ids, property blocks; ShaderNames.h the shader and property names
//   RenderPasses.h   extra draw passes: world-space (3D) and overlay (screen pixels), GL back end only
//   RenderSystem.h   draws a camera's view on a back end (GL or null), visibility, post-process, read-back
//   ImageEffect.h    full-screen post-process passes on the camera's object
//   gl/              shared GL helpers: shaders, textures, dynamic buffers, RAII handles, the sprite batch
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Bounds.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTypes.h"

namespace engine {

class Renderer : public Component {
public:
    ~Renderer() override;

    // The material as shared with other renderers. Setting it drops this renderer's own copy.
    const std::shared_ptr<Material>& sharedMaterial() const { return material_; }
    void SetSharedMaterial(std::shared_ptr<Material> material);
    // This renderer's own material: copied from the shared one on first access, so that changes stay here.
    // Null when the renderer has no material at all.
    Material* material();
    bool hasOwnMaterial() const { return ownsMaterial_; }

    // Per-renderer overrides. The block is copied; an empty block removes the overrides.
    void SetPropertyBlock(const MaterialPropertyBlock& block);
    void GetPropertyBlock(MaterialPropertyBlock& out) const;
    bool HasPropertyBlock() const { return hasBlock_; }
    const MaterialPropertyBlock* propertyBlock() const { return hasBlock_ ? &block_ : nullptr; }

    // World-space bounds of what this renderer draws.
    virtual Bounds bounds() const = 0;
    // True when the camera that last rendered saw these bounds (inside its frustum). Same on every back end.
    bool isVisible() const { return visible_; }

    // Draw order among renderers of the same queue (higher draws later, on top for transparent ones).
    int sortingOrder = 0;

    // Renderers that are enabled on active objects, in the order they were enabled.
    static const std::vector<Renderer*>& enabledRenderers() { return registry_; }

    // Called by the render system for a renderer the camera sees: add this renderer's draws to `out`.
    virtual void CollectDraws(const CameraView& view, DrawList& out) = 0;
    // What CollectDraws would add, counted into `inOutStats` (draw calls, triangles) without building it; for back
    // ends that draw nothing. This fallback collects into a scratch list; the engine's renderers count directly.
    virtual void CountDraws(const CameraView& view, RenderStats& inOutStats);
    // One draw of a mesh, or of `vertexCount` dynamic vertices when `mesh` is null, as the null back end counts it.
    static void AddDrawCount(const Mesh* mesh, uint32_t vertexCount, RenderStats& inOutStats);

    void OnEnable() override;
    void OnDisable() override;

protected:
    // A draw of `mesh` with this renderer's material and block.
    void AddMeshDraw(const CameraView& view, DrawList& out, const Mesh& mesh, const Matrix4& model) const;

private:
    friend class RenderSystem;
    void Unregister();

    std::shared_ptr<Material> material_;
    bool ownsMaterial_ = false;
    MaterialPropertyBlock block_;
    bool hasBlock_ = false;
    bool visible_ = false;
    int registrySlot_ = -1;
    static inline std::vector<Renderer*> registry_;
};

}  // namespace engine
