/*
 * Keeps a static list of enabled renderers and turns a mesh, with this renderer's material and
 * overrides, into draw items. OnEnable appends to the list and records the slot; OnDisable and the
 * destructor both leave through Unregister, which uses that slot instead of searching. A slot of
 * -1 means unlisted, so repeated calls do nothing.
 */
#include "engine/render/Renderer.h"

#include "engine/core/GameObject.h"
#include "engine/render/Mesh.h"

namespace engine {

Renderer::~Renderer() { Unregister(); }

void Renderer::SetSharedMaterial(std::shared_ptr<Material> material) {
    material_ = std::move(material);
    ownsMaterial_ = false;
}

Material* Renderer::material() {
    if (!material_) return nullptr;
    if (!ownsMaterial_) {
        // Copied once: the flag makes later calls return this same copy, and other holders of the
        // shared material don't see changes.
        material_ = std::make_shared<Material>(*material_);
        ownsMaterial_ = true;
    }
    return material_.get();
}

void Renderer::SetPropertyBlock(const MaterialPropertyBlock& block) {
    block_ = block;
    hasBlock_ = !block.isEmpty();
}

void Renderer::GetPropertyBlock(MaterialPropertyBlock& out) const {
    if (hasBlock_)
        out = block_;
    else
        out.Clear();
}

void Renderer::OnEnable() {
    if (registrySlot_ >= 0) return;
    registrySlot_ = static_cast<int>(registry_.size());
    registry_.push_back(this);
}

void Renderer::OnDisable() {
    Unregister();
    visible_ = false;
}

void Renderer::Unregister() {
    if (registrySlot_ < 0) return;
    // Swap-remove keeps the list dense; the moved renderer learns its new slot.
    const auto slot = static_cast<size_t>(registrySlot_);
    Renderer* last = registry_.back();
    registry_[slot] = last;
    last->registrySlot_ = registrySlot_;
    registry_.pop_back();
    // Must come last: when this renderer is itself the tail, the swap above has just written its
    // own slot back.
    registrySlot_ = -1;
}

void Renderer::CountDraws(const CameraView& view, RenderStats& inOutStats) {
    static DrawList scratch;
    scratch.Clear();
    CollectDraws(view, scratch);
    for (const DrawItem& item : scratch.items) AddDrawCount(item.mesh, item.vertexCount, inOutStats);
}

void Renderer::AddDrawCount(const Mesh* mesh, uint32_t vertexCount, RenderStats& inOutStats) {
    ++inOutStats.drawCalls;
    inOutStats.triangles += static_cast<int>(mesh ? mesh->triangleCount() : vertexCount / 3);
}

void Renderer::AddMeshDraw(const CameraView& view, DrawList& out, const Mesh& mesh, const Matrix4& model) const {
    if (!material_) return;
    DrawItem item;
    item.mesh = &mesh;
    item.material = material_.get();
    item.block = propertyBlock();
    item.model = model;
    // A scale of (-1, 1, 1) gives determinant -1, so mirrored; two negative axes give +1 and keep
    // the winding.
    item.mirrored = glm::determinant(glm::mat3(model)) < 0;
    item.viewDepth = glm::dot(Vector3(model[3]) - view.position, view.forward);
    item.sortingOrder = sortingOrder;
    out.items.push_back(item);
}

}  // namespace engine
