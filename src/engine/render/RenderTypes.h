#pragma once
// What the renderer hands around inside a frame: the camera's view, the draw list renderers fill, and stats.
#include <cstdint>
#include <vector>

#include "engine/math/Math.h"

namespace engine {

class Mesh;
class Material;
class MaterialPropertyBlock;

// One camera's view of the frame. View space is GL's (looking down -z); clip space is GL's [-1, 1] cube.
struct CameraView {
    Matrix4 view{1.0f};
    Matrix4 projection{1.0f};
    Matrix4 viewProjection{1.0f};
    Vector3 position{0, 0, 0};
    Vector3 forward{0, 0, 1};
    Vector3 right{1, 0, 0};
    Vector3 up{0, 1, 0};
    int widthPx = 0;
    int heightPx = 0;
};

// Vertices that renderers build each frame (lines, particles), in world space.
struct DynamicVertex {
    Vector3 position;
    Vector2 uv;
    Vector4 color;
};

// One draw: either a mesh with a model matrix, or a range of this frame's dynamic triangles.
struct DrawItem {
    const Mesh* mesh = nullptr;
    uint32_t firstVertex = 0;  // dynamic triangles when mesh is null
    uint32_t vertexCount = 0;
    const Material* material = nullptr;
    const MaterialPropertyBlock* block = nullptr;
    Matrix4 model{1.0f};
    float viewDepth = 0;  // distance along the camera's forward, for sorting
    int sortingOrder = 0;
    bool mirrored = false;  // the model matrix flips handedness (a negative scale): front faces wind the other way
};

// Filled by the renderers a camera sees; cleared, not freed, each frame.
class DrawList {
public:
    void Clear() {
        items.clear();
        vertices.clear();
    }
    // Room for `count` dynamic vertices; returns their first index.
    uint32_t AllocateVertices(uint32_t count) {
        const auto first = static_cast<uint32_t>(vertices.size());
        vertices.resize(vertices.size() + count);
        return first;
    }
    std::vector<DrawItem> items;
    std::vector<DynamicVertex> vertices;
};

struct RenderStats {
    int drawCalls = 0;        // GL draw calls issued (on the null back end: one per draw item and effect, unbatched)
    int visibleRenderers = 0;
    int culledRenderers = 0;
    int triangles = 0;
    int passes = 0;           // world, post-process and overlay passes run
};

}  // namespace engine
