#pragma once
// The geometry the interface draws in one go: quads with a per-vertex kind (sprite, SDF text, flat colour),
// grouped into draw commands that change only when the sprite texture changes. Built on the CPU each frame
// into reused arrays, so the steady state allocates nothing; the GL renderer only uploads and draws it.
#include <cstdint>
#include <vector>

#include "engine/math/Math.h"
#include "engine/render/Color.h"
#include "engine/ui/Rect.h"

namespace engine {

struct Sprite;
class Material;

enum class UiVertexKind : int { Flat = 0, Sprite = 1, Text = 2 };

struct UiVertex {
    Vector3 position;       // screen pixels (overlay) or world units (labels in the 3D scene)
    Vector2 uv;             // sprite texture or glyph atlas
    Color color;            // tint, or the text's face colour
    Color outlineColor;     // text only
    Vector4 params;         // x: kind, y: outline width (0..1 of the distance spread), z: face dilation, w: unused
};

struct UiDrawCommand {
    const Sprite* sprite = nullptr;  // null: no sprite texture bound (flat quads and text only)
    uint64_t spriteId = 0;
    const Material* material = nullptr;  // null: the interface's own shader
    uint32_t firstIndex = 0;
    uint32_t indexCount = 0;
};

struct UiQuad {
    Vector3 corners[4];  // bottom-left, bottom-right, top-right, top-left
    Vector2 uvMin{0, 0}, uvMax{1, 1};
    Color color;
    Color outlineColor{0, 0, 0, 0};
    UiVertexKind kind = UiVertexKind::Flat;
    float outlineWidth = 0;
    float dilation = 0;
};

class UiMesh {
public:
    std::vector<UiVertex> vertices;
    std::vector<uint32_t> indices;
    std::vector<UiDrawCommand> commands;

    void Clear() { vertices.clear(); indices.clear(); commands.clear(); breakNext_ = false; }
    // The next quad starts a new command (a new canvas draws with its own projection).
    void BreakBatch() { breakNext_ = true; }
    bool empty() const { return indices.empty(); }
    // Adds a quad; a sprite different from the current command's starts a new command. Text and flat quads
    // need no sprite texture, so they join whatever command is open. A quad with a material of its own gets a
    // command of its own (shared only with the quads right before it that have the same material and sprite).
    void AddQuad(const UiQuad& quad, const Sprite* sprite, const Material* material = nullptr);
    // The quad of a local rectangle through a local-to-target matrix (z = 0 in local space).
    static UiQuad QuadOf(const Rect& local, const Matrix4& localToTarget);

private:
    bool breakNext_ = false;
};

}  // namespace engine
