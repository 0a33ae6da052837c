#pragma once
// The OpenGL 3.3 core (or ES 3.0) back end: draws the prepared frame into an offscreen target, runs the world
// passes, the post-process chain and the overlay passes, shows the result on the window and keeps it for
// read-back. Needs a current context for its whole life.
#include <memory>
#include <string>
#include <vector>

#include "engine/render/RenderBackend.h"
#include "engine/render/gl/GlDynamicBuffer.h"
#include "engine/render/gl/GlShaderLibrary.h"

namespace engine::gl {

class RenderTarget {
public:
    // Colour texture (RGBA8, nearest) with an optional depth buffer; rebuilt when the size changes.
    void Ensure(int width, int height, bool withDepth);
    GLuint framebuffer() const { return fbo_.get(); }
    GLuint colorTexture() const { return color_.get(); }
    int width() const { return width_; }
    int height() const { return height_; }

private:
    Framebuffer fbo_;
    Texture color_;
    Renderbuffer depth_;
    int width_ = 0;
    int height_ = 0;
};

class GlRenderBackend final : public RenderBackend {
public:
    // Null with the reason when no usable context is current.
    static std::unique_ptr<GlRenderBackend> Create(std::string& error);
    ~GlRenderBackend() override;

    bool isGpu() const override { return true; }
    bool HasShader(std::string_view shaderName) const override { return shaders_.Has(shaderName); }
    void DrawFrame(const FrameSetup& frame, const LightingSettings& lighting, const DrawList& list,
                   size_t firstTransparent, const std::vector<const Material*>& effects, RenderStats& stats) override;
    bool ReadPixels(std::vector<uint8_t>& outRgba, int& outWidth, int& outHeight, std::string& error) override;

    ShaderLibrary& shaders() { return shaders_; }
    // Where the finished frame goes after read-back copies are kept (the window: framebuffer 0).
    GLuint presentFramebuffer = 0;

private:
    GlRenderBackend() = default;
    void DrawItems(const FrameSetup& frame, const LightingSettings& lighting, const DrawList& list, size_t begin,
                   size_t end, bool allowInstancing, RenderStats& stats);
    // Finds runs of opaque draws that one instanced draw can replace and uploads their per-instance data.
    void PlanInstancing(const DrawList& list, size_t end);
    const ShaderProgram* UseProgram(const ShaderProgram* program, const FrameSetup& frame, const LightingSettings& lighting);
    void EnableInstanceAttributes();
    void UploadMesh(const Mesh& mesh);
    void DrawFullScreen(const Material& material, GLuint sourceTexture, int width, int height);

    ShaderLibrary shaders_;
    DynamicVertexBuffer dynamic_;
    DynamicVertexBuffer fullScreenQuad_;
    RenderTarget scene_;
    RenderTarget ping_;                     // made for the first post-process effect
    const RenderTarget* shown_ = &scene_;  // the one that holds the last frame's picture
    std::unique_ptr<Material> blit_;

    struct InstanceData {
        Matrix4 model;
        Vector4 color;
        Vector4 extra;
    };
    struct InstancedProgram {
        std::string shader;
        int colorId = -1;
        int floatId = -1;
        const ShaderProgram* program = nullptr;
    };
    struct InstanceRun {
        size_t begin, end;     // draw items
        size_t firstInstance;  // in instances_
        const InstancedProgram* program;
    };
    std::vector<InstancedProgram> instanced_;
    std::vector<InstanceData> instances_;
    std::vector<InstanceRun> runs_;
    Buffer instanceBuffer_;
    size_t instanceCapacity_ = 0;
    const ShaderProgram* currentProgram_ = nullptr;
    int lastWidth_ = 0;
    int lastHeight_ = 0;
};

}  // namespace engine::gl
