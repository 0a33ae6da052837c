#include "engine/render/gl/GlRenderBackend.h"

#include <SDL.h>
#include <spdlog/spdlog.h>

#include <algorithm>

#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderPasses.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/ShaderNames.h"
#include "engine/render/gl/SpriteBatch.h"

namespace engine::gl {

namespace {

// A mesh's buffers on the GPU: interleaved position, normal, uv, colour.
struct GlMesh final : GpuResource {
    ~GlMesh() override {
        // Names from a context that has gone must not be deleted in another one.
        if (generation != ContextGeneration()) {
            vao.Release();
            vbo.Release();
            ibo.Release();
        }
    }
    VertexArray vao;
    Buffer vbo;
    Buffer ibo;
    GLsizei indexCount = 0;
    unsigned generation = 0;
};

struct MeshVertex {
    Vector3 position;
    Vector3 normal;
    Vector2 uv;
    Vector4 color;
};

void SetCommonState() {
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDisable(GL_CULL_FACE);
}

}  // namespace

void RenderTarget::Ensure(int width, int height, bool withDepth) {
    if (fbo_ && width == width_ && height == height_) return;
    GLuint fbo = 0, tex = 0;
    glGenFramebuffers(1, &fbo);
    glGenTextures(1, &tex);
    fbo_.Reset(fbo);
    color_.Reset(tex);
    glBindTexture(GL_TEXTURE_2D, tex);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, tex, 0);
    if (withDepth) {
        GLuint rb = 0;
        glGenRenderbuffers(1, &rb);
        depth_.Reset(rb);
        glBindRenderbuffer(GL_RENDERBUFFER, rb);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, rb);
    }
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
        spdlog::error("renderer: offscreen target {} x {} is incomplete", width, height);
    width_ = width;
    height_ = height;
}

std::unique_ptr<GlRenderBackend> GlRenderBackend::Create(std::string& error) {
    if (!SDL_GL_GetCurrentContext()) {
        error = "no OpenGL context is current";
        return nullptr;
    }
    const int version = epoxy_gl_version();
    const bool desktop = epoxy_is_desktop_gl();
    if ((desktop && version < 33) || (!desktop && version < 30)) {
        error = "OpenGL " + std::to_string(version / 10) + "." + std::to_string(version % 10) +
                (desktop ? "" : " ES") + " is too old (3.3 core or ES 3.0 needed)";
        return nullptr;
    }
    std::unique_ptr<GlRenderBackend> backend(new GlRenderBackend());
    NextContextGeneration();
    SetGlContextAlive(true);
    for (const ShaderSource& source : BuiltinShaderSources())
        if (!backend->shaders_.Register(source, error)) return nullptr;
    SetCurrentShaderLibrary(&backend->shaders_);
    backend->dynamic_.Init(sizeof(DynamicVertex), DynamicVertexLayout());
    InitFullScreenQuad(backend->fullScreenQuad_);
    backend->blit_ = std::make_unique<Material>(Shaders::kBlit);
    return backend;
}

GlRenderBackend::~GlRenderBackend() {
    ReleaseFullScreenQuad(fullScreenQuad_);
    if (ShaderLibrary::current() == &shaders_) SetCurrentShaderLibrary(nullptr);
    // Free our own GL objects while the context is still there, then stop any later deletes: meshes that
    // outlive us keep names of a context that is about to go.
    shaders_ = ShaderLibrary{};
    dynamic_ = DynamicVertexBuffer{};
    fullScreenQuad_ = DynamicVertexBuffer{};
    scene_ = RenderTarget{};
    ping_ = RenderTarget{};
    final_ = RenderTarget{};
    NextContextGeneration();
    SetGlContextAlive(false);
}

void GlRenderBackend::UploadMesh(const Mesh& mesh) {
    if (mesh.gpu && mesh.gpuVersion == mesh.version() &&
        static_cast<const GlMesh&>(*mesh.gpu).generation == ContextGeneration())
        return;
    auto gm = std::make_unique<GlMesh>();
    gm->generation = ContextGeneration();
    GLuint vao = 0, vbo = 0, ibo = 0;
    glGenVertexArrays(1, &vao);
    glGenBuffers(1, &vbo);
    glGenBuffers(1, &ibo);
    gm->vao.Reset(vao);
    gm->vbo.Reset(vbo);
    gm->ibo.Reset(ibo);
    std::vector<MeshVertex> vertices(mesh.vertices.size());
    for (size_t i = 0; i < vertices.size(); ++i) {
        vertices[i].position = mesh.vertices[i];
        vertices[i].normal = i < mesh.normals.size() ? mesh.normals[i] : Vec3::up;
        vertices[i].uv = i < mesh.uv.size() ? mesh.uv[i] : Vector2(0, 0);
        vertices[i].color = i < mesh.colors.size() ? mesh.colors[i] : Vector4(1, 1, 1, 1);
    }
    glBindVertexArray(vao);
    glBindBuffer(GL_ARRAY_BUFFER, vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(MeshVertex)), vertices.data(), GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(uint32_t)),
                 mesh.indices.data(), GL_STATIC_DRAW);
    const auto stride = static_cast<GLsizei>(sizeof(MeshVertex));
    glEnableVertexAttribArray(kAttrPosition);
    glVertexAttribPointer(kAttrPosition, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(MeshVertex, position)));
    glEnableVertexAttribArray(kAttrNormal);
    glVertexAttribPointer(kAttrNormal, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(MeshVertex, normal)));
    glEnableVertexAttribArray(kAttrUv);
    glVertexAttribPointer(kAttrUv, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(MeshVertex, uv)));
    glEnableVertexAttribArray(kAttrColor);
    glVertexAttribPointer(kAttrColor, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(MeshVertex, color)));
    glBindVertexArray(0);
    gm->indexCount = static_cast<GLsizei>(mesh.indices.size());
    mesh.gpu = std::move(gm);
    mesh.gpuVersion = mesh.version();
}

void GlRenderBackend::DrawItems(const FrameSetup& frame, const LightingSettings& lighting, const DrawList& list,
                                size_t begin, size_t end, RenderStats& stats) {
    static const int globalOpacityId = PropertyToID(ShaderProps::kGlobalOpacity);
    const ShaderProgram* program = nullptr;
    const Material* boundMaterial = nullptr;
    const MaterialPropertyBlock* boundBlock = nullptr;
    const Vector3 lightDir = glm::normalize(lighting.lightDirection);
    for (size_t i = begin; i < end; ++i) {
        const DrawItem& item = list.items[i];
        // An overlay at zero opacity adds nothing to the picture: skip its draw.
        if (item.material->shader() == Shaders::kOverlay) {
            const PropertyValue* v = ResolveProperty(globalOpacityId, *item.material, item.block);
            if (!v || v->value.x <= 0) continue;
        }
        if (item.material != boundMaterial || item.block != boundBlock || !program) {
            const ShaderProgram* next = shaders_.Bind(*item.material, item.block);
            if (!next) continue;
            if (next != program) {
                program = next;
                glUniformMatrix4fv(program->uViewProjection, 1, GL_FALSE, glm::value_ptr(frame.view.viewProjection));
                if (program->uLightDir >= 0) {
                    glUniform3fv(program->uLightDir, 1, glm::value_ptr(lightDir));
                    glUniform3f(program->uLightColor, lighting.lightColor.r, lighting.lightColor.g, lighting.lightColor.b);
                    glUniform3f(program->uSkyAmbient, lighting.skyAmbient.r, lighting.skyAmbient.g, lighting.skyAmbient.b);
                    glUniform3f(program->uGroundAmbient, lighting.groundAmbient.r, lighting.groundAmbient.g, lighting.groundAmbient.b);
                    glUniform3fv(program->uCameraPos, 1, glm::value_ptr(frame.view.position));
                    glUniform4fv(program->uFogColor, 1, glm::value_ptr(frame.clearColor.ToVector4()));
                    glUniform2f(program->uFogRange, frame.fogStart, frame.fogEnd);
                }
            }
            boundMaterial = item.material;
            boundBlock = item.block;
        }
        if (item.mesh) {
            UploadMesh(*item.mesh);
            const auto& gm = static_cast<const GlMesh&>(*item.mesh->gpu);
            glUniformMatrix4fv(program->uModel, 1, GL_FALSE, glm::value_ptr(item.model));
            if (program->uNormalMatrix >= 0) {
                const glm::mat3 normalMatrix = glm::inverseTranspose(glm::mat3(item.model));
                glUniformMatrix3fv(program->uNormalMatrix, 1, GL_FALSE, glm::value_ptr(normalMatrix));
            }
            glBindVertexArray(gm.vao.get());
            glDrawElements(GL_TRIANGLES, gm.indexCount, GL_UNSIGNED_INT, nullptr);
            stats.triangles += gm.indexCount / 3;
        } else {
            dynamic_.Bind();
            glDrawArrays(GL_TRIANGLES, static_cast<GLint>(item.firstVertex), static_cast<GLsizei>(item.vertexCount));
            stats.triangles += static_cast<int>(item.vertexCount / 3);
        }
        ++stats.drawCalls;
    }
}

void GlRenderBackend::DrawFullScreen(const Material& material, GLuint sourceTexture, int width, int height) {
    shaders_.screenWidth = static_cast<float>(width);
    shaders_.screenHeight = static_cast<float>(height);
    const ShaderProgram* program = shaders_.Bind(material);
    if (!program) return;
    const Matrix4 identity(1.0f);
    glUniformMatrix4fv(program->uViewProjection, 1, GL_FALSE, glm::value_ptr(identity));
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, sourceTexture);
    if (program->uMainTex >= 0) glUniform1i(program->uMainTex, 0);
    DrawFullScreenQuad();
}

void GlRenderBackend::DrawFrame(const FrameSetup& frame, const LightingSettings& lighting, const DrawList& list,
                                size_t firstTransparent, const std::vector<const Material*>& effects,
                                RenderStats& stats) {
    const int w = std::max(1, frame.view.widthPx), h = std::max(1, frame.view.heightPx);
    scene_.Ensure(w, h, true);
    final_.Ensure(w, h, false);
    shaders_.time = frame.time;
    shaders_.screenWidth = static_cast<float>(w);
    shaders_.screenHeight = static_cast<float>(h);

    // The 3D scene.
    glBindFramebuffer(GL_FRAMEBUFFER, scene_.framebuffer());
    glViewport(0, 0, w, h);
    glClearColor(frame.clearColor.r, frame.clearColor.g, frame.clearColor.b, 1);
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (!list.vertices.empty()) dynamic_.Upload(list.vertices.data(), list.vertices.size() * sizeof(DynamicVertex));
    SetCommonState();
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_BLEND);
    DrawItems(frame, lighting, list, 0, firstTransparent, stats);

    SetCommonState();
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
    RenderPasses::RunWorldPasses(frame.view);
    stats.passes += static_cast<int>(RenderPasses::worldPassCount());

    glBindFramebuffer(GL_FRAMEBUFFER, scene_.framebuffer());
    glViewport(0, 0, w, h);
    SetCommonState();
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    DrawItems(frame, lighting, list, firstTransparent, list.items.size(), stats);
    glDepthMask(GL_TRUE);

    // Post-process: each effect reads the picture so far and writes the next; the last writes the final target.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    GLuint source = scene_.colorTexture();
    for (size_t i = 0; i < effects.size(); ++i) {
        const bool last = i + 1 == effects.size();
        RenderTarget* target = &final_;
        if (!last) {
            target = source == ping_.colorTexture() ? &scene_ : &ping_;
            ping_.Ensure(w, h, false);
        }
        glBindFramebuffer(GL_FRAMEBUFFER, target->framebuffer());
        glViewport(0, 0, w, h);
        DrawFullScreen(*effects[i], source, w, h);
        source = target->colorTexture();
        ++stats.drawCalls;
        ++stats.passes;
    }
    if (effects.empty()) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, scene_.framebuffer());
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, final_.framebuffer());
        glBlitFramebuffer(0, 0, w, h, 0, 0, w, h, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    }

    // The interface, in pixels.
    glBindFramebuffer(GL_FRAMEBUFFER, final_.framebuffer());
    glViewport(0, 0, w, h);
    SetCommonState();
    glDisable(GL_DEPTH_TEST);
    OverlayView overlay;
    overlay.widthPx = w;
    overlay.heightPx = h;
    overlay.projection = glm::ortho(0.0f, static_cast<float>(w), 0.0f, static_cast<float>(h), -1.0f, 1.0f);
    RenderPasses::RunOverlayPasses(overlay);
    stats.passes += static_cast<int>(RenderPasses::overlayPassCount());

    // Show it.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, final_.framebuffer());
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, presentFramebuffer);
    glBlitFramebuffer(0, 0, w, h, 0, 0, w, h, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glBindVertexArray(0);
    lastWidth_ = w;
    lastHeight_ = h;
}

bool GlRenderBackend::ReadPixels(std::vector<uint8_t>& outRgba, int& outWidth, int& outHeight, std::string& error) {
    if (lastWidth_ == 0) {
        error = "no frame has been drawn yet";
        return false;
    }
    const int w = lastWidth_, h = lastHeight_;
    const size_t row = static_cast<size_t>(w) * 4;
    outRgba.resize(row * static_cast<size_t>(h));
    glBindFramebuffer(GL_READ_FRAMEBUFFER, final_.framebuffer());
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, outRgba.data());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    // GL reads bottom row first; the picture goes out top row first. Swap rows in place.
    for (int y = 0; y < h / 2; ++y)
        std::swap_ranges(outRgba.begin() + static_cast<std::ptrdiff_t>(static_cast<size_t>(y) * row),
                         outRgba.begin() + static_cast<std::ptrdiff_t>(static_cast<size_t>(y + 1) * row),
                         outRgba.begin() + static_cast<std::ptrdiff_t>(static_cast<size_t>(h - 1 - y) * row));
    outWidth = w;
    outHeight = h;
    return true;
}

}  // namespace engine::gl

namespace engine {

std::unique_ptr<RenderSystem> RenderSystem::CreateGl(std::string& error) {
    auto backend = gl::GlRenderBackend::Create(error);
    if (!backend) return nullptr;
    return std::make_unique<RenderSystem>(std::move(backend));
}

}  // namespace engine
