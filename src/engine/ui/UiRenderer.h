#pragma once
// Draws the interface on the GL back end: every canvas in the overlay pass (screen pixels, over the 3D scene and
// its post-process) and the text labels of the 3D scene in the world pass (depth-tested, not depth-writing).
// One shader draws sprites, flat quads and signed-distance text, so draws break only where the sprite changes.
//
// Install once after the render system exists; GL objects are made in the first pass (the context is current
// there) and made again when the back end's context changes. On the null back end nothing is drawn.
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/render/RenderPasses.h"
#include "engine/render/gl/GlHandles.h"
#include "engine/render/gl/GlShader.h"
#include "engine/ui/UiMesh.h"

namespace engine {

class Material;
struct Sprite;

class UiRenderer {
public:
    UiRenderer();
    ~UiRenderer();
    UiRenderer(const UiRenderer&) = delete;
    UiRenderer& operator=(const UiRenderer&) = delete;

    // The process-wide renderer, made on the first call (and its passes registered).
    static UiRenderer& Install();

    // GL draw calls of the last overlay and world passes.
    int lastOverlayDrawCalls() const { return overlayDrawCalls_; }
    int lastWorldDrawCalls() const { return worldDrawCalls_; }

private:
    struct SpriteTexture {
        gl::Texture texture;
        uint64_t lastUsedFrame = 0;
    };
    struct CanvasRange {
        size_t firstCommand, endCommand;
        Vector2 screenSize;
    };

    void DrawOverlay(const OverlayView& view);
    void DrawWorld(const CameraView& view);
    // Uploads `mesh` and issues the commands [first, end) with `viewProjection`; returns the draw calls.
    int Draw(const UiMesh& mesh, size_t firstCommand, size_t endCommand, const Matrix4& viewProjection);
    void UploadMesh(const UiMesh& mesh);
    void UseOwnProgram(const Matrix4& viewProjection);
    bool UseMaterial(const Material& material, const Sprite* sprite, const Matrix4& viewProjection);
    bool EnsureGl();
    void ForgetGl();  // the context that owned our objects is gone: drop names without deleting
    GLuint SpriteTextureFor(const Sprite& sprite);

    RenderPassId overlayPass_ = 0, worldPass_ = 0;
    unsigned generation_ = 0;
    bool failed_ = false;
    gl::Program program_;
    GLint uViewProjection_ = -1, uSprite_ = -1, uFont_ = -1;
    gl::VertexArray vao_;
    gl::Buffer vbo_, ebo_;
    size_t vboCapacity_ = 0, eboCapacity_ = 0;
    gl::Texture font_;
    gl::Texture white_;
    gl::Texture clear_;
    std::unordered_map<uint64_t, SpriteTexture> sprites_;
    uint64_t frame_ = 0;
    UiMesh overlayMesh_, worldMesh_;
    std::vector<CanvasRange> canvasRanges_;
    int overlayDrawCalls_ = 0, worldDrawCalls_ = 0;
};

}  // namespace engine
