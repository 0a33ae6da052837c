/*
 * Appends quads to shared vertex and index arrays and decides when a new draw command must begin.
 * Commands cover consecutive index ranges, so quads are drawn in the order they were added.
 */
#include "engine/ui/UiMesh.h"

#include "engine/ui/Sprite.h"

namespace engine {

void UiMesh::AddQuad(const UiQuad& quad, const Sprite* sprite, const Material* material) {
    const bool needsTexture = (quad.kind == UiVertexKind::Sprite || material) && sprite != nullptr;
    const uint64_t id = needsTexture ? sprite->id : 0;
    bool fresh = commands.empty() || breakNext_;
    if (!fresh) {
        const UiDrawCommand& open = commands.back();
        // With a material on either side, both material and sprite id must match. Otherwise only
        // two different sprites split the batch: text after sprite 5 joins its command, sprite 7
        // does not.
        if (material || open.material)
            fresh = open.material != material || open.spriteId != id;
        else
            fresh = needsTexture && open.spriteId != id && open.spriteId != 0;
    }
    if (fresh) {
        commands.push_back({});
        commands.back().firstIndex = static_cast<uint32_t>(indices.size());
        commands.back().material = material;
        breakNext_ = false;
    }
    UiDrawCommand& cmd = commands.back();
    // A command opened by text or flat quads takes on the first sprite that joins it.
    if (needsTexture && cmd.spriteId == 0) {
        cmd.sprite = sprite;
        cmd.spriteId = id;
    }

    const Vector2 uvs[4] = {quad.uvMin, {quad.uvMax.x, quad.uvMin.y}, quad.uvMax, {quad.uvMin.x, quad.uvMax.y}};
    const Vector4 params{static_cast<float>(quad.kind), quad.outlineWidth, quad.dilation, 0};
    const auto base = static_cast<uint32_t>(vertices.size());
    for (int i = 0; i < 4; ++i) vertices.push_back({quad.corners[i], uvs[i], quad.color, quad.outlineColor, params});
    // Two triangles share the diagonal from corner 0 to corner 2: base 8 gives 8, 9, 10, 8, 10,
    // 11.
    for (uint32_t k : {0u, 1u, 2u, 0u, 2u, 3u}) indices.push_back(base + k);
    cmd.indexCount += 6;
}

UiQuad UiMesh::QuadOf(const Rect& local, const Matrix4& m) {
    UiQuad q;
    const Vector2 pts[4] = {local.min(), {local.xMax(), local.yMin()}, local.max(), {local.xMin(), local.yMax()}};
    for (int i = 0; i < 4; ++i) q.corners[i] = Vector3(m * Vector4(pts[i], 0, 1));
    return q;
}

}  // namespace engine
