/*
 * Turns a prepared list of draw items into a picture with OpenGL. Create checks the context,
 * registers the shaders and makes the shared buffers. DrawFrame then plans instanced runs, draws
 * the opaque items, runs the world passes, draws the transparent items, applies the effects and
 * runs the overlay passes. PlanInstancing fills runs_ and instances_, which the opaque DrawItems
 * call must read before the list changes. Mesh buffers hang on the meshes and carry the context
 * generation, so a copy from an earlier back end is rebuilt, not reused.
 */
#include "engine/render/gl/GlRenderBackend.h"

#include <SDL.h>

#include <algorithm>

#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "engine/log/Log.h"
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
    // This body runs before the handles are destroyed, so a released one is already 0 and deletes
    // nothing. A mesh uploaded in generation 1 that outlives its back end finds generation 2 or
    // later here and drops its three names.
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

// UploadMesh gives GL the offsets and size of this struct, so a field added or moved here needs
// the matching attribute call there.
struct MeshVertex {
    Vector3 position;
    Vector3 normal;
    Vector2 uv;
    Vector4 color;
};

// Alpha has its own factors so that an opaque target stays opaque: source alpha 0.5 over 1 gives
// 0.5 * 1 + 1 * 0.5 = 1, where the colour factors would give 0.5 * 0.5 + 1 * 0.5 = 0.75.
void SetCommonState() {
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDisable(GL_CULL_FACE);
}

}  // namespace

// Cheap to call every frame, as an unchanged size returns at once. withDepth counts only when the
// target is built: an effect that writes back into the scene's target passes false, but the size
// matches and the depth buffer stays. A rebuild leaves the new framebuffer bound and an early
// return does not, so callers bind it themselves.
void RenderTarget::Ensure(int width, int height, bool withDepth) {
    if (fbo_ && width == width_ && height == height_) return;
    GLuint fbo = 0, tex = 0;
    glGenFramebuffers(1, &fbo);
    glGenTextures(1, &tex);
    fbo_.Reset(fbo);
    color_.Reset(tex);
    glBindTexture(GL_TEXTURE_2D, tex);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    // GL's default minifying filter expects mipmaps. This texture has none and could not be
    // sampled properly without a plain filter.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    // Keeps effects that sample just past the edge from picking up the opposite side.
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
        Log::Error("renderer: offscreen target {} x {} is incomplete", width, height);
    // Stored even after an incomplete result, so the message is not logged again each frame at the
    // same size.
    width_ = width;
    height_ = height;
}

// A failure once the object exists returns null and so destroys it; the destructor then frees what
// was made so far and marks the context as gone again.
std::unique_ptr<GlRenderBackend> GlRenderBackend::Create(std::string& error) {
    if (!SDL_GL_GetCurrentContext()) {
        error = "no OpenGL context is current";
        return nullptr;
    }
    // The version arrives as ten times the major number plus the minor: desktop 3.2 is 32 and is
    // refused, while ES 3.2 is also 32 and passes its limit of 30.
    const int version = epoxy_gl_version();
    const bool desktop = epoxy_is_desktop_gl();
    if ((desktop && version < 33) || (!desktop && version < 30)) {
        error = "OpenGL " + std::to_string(version / 10) + "." + std::to_string(version % 10) +
                (desktop ? "" : " ES") + " is too old (3.3 core or ES 3.0 needed)";
        return nullptr;
    }
    std::unique_ptr<GlRenderBackend> backend(new GlRenderBackend());
    // Both steps come before any buffer is made, because handles delete only while the context
    // counts as alive.
    NextContextGeneration();
    SetGlContextAlive(true);
    for (const ShaderSource& source : BuiltinShaderSources())
        if (!backend->shaders_.Register(source, error)) return nullptr;
    // Pairs each instanced shader with the built-in source of the same name. One without a match
    // adds no entry, and its items are drawn singly.
    for (const InstancedShader& inst : InstancedShaders())
        for (const ShaderSource& source : BuiltinShaderSources())
            if (source.name == inst.shader) {
                if (!backend->shaders_.Register(InstancedVariant(source), error)) return nullptr;
                InstancedProgram p;
                p.shader = inst.shader;
                p.colorId = PropertyToID(inst.colorProperty);
                // -1 means that the shader takes no float per instance; PlanInstancing checks for
                // it before it looks up a value.
                p.floatId = *inst.floatProperty ? PropertyToID(inst.floatProperty) : -1;
                // This pointer is used in every later frame, so the program must keep its address
                // in the library.
                p.program = backend->shaders_.Find(source.name + kInstancedSuffix);
                backend->instanced_.push_back(std::move(p));
            }
    {
        // Never empty, so that meshes' instance arrays always point at storage.
        GLuint buffer = 0;
        glGenBuffers(1, &buffer);
        backend->instanceBuffer_.Reset(buffer);
        glBindBuffer(GL_ARRAY_BUFFER, buffer);
        // Counted in instances, not bytes, to compare directly with instances_.size().
        backend->instanceCapacity_ = 64;
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(backend->instanceCapacity_ * sizeof(InstanceData)), nullptr,
                     GL_DYNAMIC_DRAW);
    }
    SetCurrentShaderLibrary(&backend->shaders_);
    backend->dynamic_.Init(sizeof(DynamicVertex), DynamicVertexLayout());
    InitFullScreenQuad(backend->fullScreenQuad_);
    backend->blit_ = std::make_unique<Material>(Shaders::kBlit);
    return backend;
}

GlRenderBackend::~GlRenderBackend() {
    ReleaseFullScreenQuad(fullScreenQuad_);
    // If another library has been made current since, it stays in place.
    if (ShaderLibrary::current() == &shaders_) SetCurrentShaderLibrary(nullptr);
    // Free our own GL objects while the context is still there, then stop any later deletes: meshes that
    // outlive us keep names of a context that is about to go.
    shaders_ = ShaderLibrary{};
    instanceBuffer_.Reset();
    // Move assignment resets the old handles, so the deletes happen now, while the alive flag is
    // still set. The members' own destructors later find only zero names.
    dynamic_ = DynamicVertexBuffer{};
    fullScreenQuad_ = DynamicVertexBuffer{};
    scene_ = RenderTarget{};
    ping_ = RenderTarget{};
    // Makes the tags of surviving meshes stale, which still protects their names after a later
    // back end has set the alive flag again.
    NextContextGeneration();
    SetGlContextAlive(false);
}

// Gives the mesh buffers for its present version in the present context, or returns at once if it
// has them. Edited vertices reach the GPU only when version() has changed too. An upload ends with
// no vertex array bound, so callers bind the mesh's own afterwards.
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
    // Normals, uvs and colours may be shorter than the positions or empty: with 4 vertices and 2
    // colours, vertices 2 and 3 become opaque white.
    for (size_t i = 0; i < vertices.size(); ++i) {
        vertices[i].position = mesh.vertices[i];
        vertices[i].normal = i < mesh.normals.size() ? mesh.normals[i] : Vec3::up;
        vertices[i].uv = i < mesh.uv.size() ? mesh.uv[i] : Vector2(0, 0);
        vertices[i].color = i < mesh.colors.size() ? mesh.colors[i] : Vector4(1, 1, 1, 1);
    }
    glBindVertexArray(vao);
    glBindBuffer(GL_ARRAY_BUFFER, vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(MeshVertex)), vertices.data(), GL_STATIC_DRAW);
    // The element buffer binding belongs to the bound vertex array, so this must happen while vao
    // is bound. Draws then need to bind only the vertex array.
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
    // Must follow the per-vertex pointers, because it binds another array buffer. Each attribute
    // keeps the buffer that was bound when its pointer was set.
    EnableInstanceAttributes();
    glBindVertexArray(0);
    gm->indexCount = static_cast<GLsizei>(mesh.indices.size());
    mesh.gpu = std::move(gm);
    mesh.gpuVersion = mesh.version();
}

void GlRenderBackend::EnableInstanceAttributes() {
    // Instance arrays of the bound vertex array, read once per instance; DrawItems points them at each run.
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_.get());
    const auto stride = static_cast<GLsizei>(sizeof(InstanceData));
    // A matrix attribute takes four consecutive locations, one column each; column 2 starts two
    // Vector4 sizes into the matrix.
    for (GLuint c = 0; c < 4; ++c) {
        glEnableVertexAttribArray(kAttrInstanceModel + c);
        glVertexAttribPointer(kAttrInstanceModel + c, 4, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(offsetof(InstanceData, model) + c * sizeof(Vector4)));
        glVertexAttribDivisor(kAttrInstanceModel + c, 1);
    }
    glEnableVertexAttribArray(kAttrInstanceColor);
    glVertexAttribPointer(kAttrInstanceColor, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(InstanceData, color)));
    glVertexAttribDivisor(kAttrInstanceColor, 1);
    glEnableVertexAttribArray(kAttrInstanceExtra);
    glVertexAttribPointer(kAttrInstanceExtra, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(InstanceData, extra)));
    glVertexAttribDivisor(kAttrInstanceExtra, 1);
}

namespace {
// True when every value the material and block set is one the instanced variant carries per instance.
bool FitsInstance(const PropertySet& props, int colorId, int floatId) {
    // An empty set fits, as defaults fill in its values. A single other property rules the item
    // out, since one instanced draw shares all its uniforms.
    for (const PropertyValue& v : props.values())
        if (v.id != colorId && v.id != floatId) return false;
    return true;
}
}  // namespace

// Splits items 0 to end into stretches of neighbours that one draw can cover, without reordering
// them. A stretch of two or more becomes a run, with its data in instances_ in item order; the
// rest is left for DrawItems to draw singly. If the meshes are A A A B A and all else matches, the
// run covers items 0 to 2, and items 3 and 4 are drawn on their own.
void GlRenderBackend::PlanInstancing(const DrawList& list, size_t end) {
    // Cleared before anything else, so that a frame without runs does not replay those of the last
    // one.
    runs_.clear();
    instances_.clear();
    auto programFor = [&](const DrawItem& item) -> const InstancedProgram* {
        if (!item.mesh) return nullptr;
        for (const InstancedProgram& p : instanced_)
            if (p.program && item.material->shader() == p.shader && FitsInstance(item.material->properties(), p.colorId, p.floatId) &&
                (!item.block || FitsInstance(item.block->properties(), p.colorId, p.floatId)))
                return &p;
        return nullptr;
    };
    for (size_t i = 0; i < end;) {
        const DrawItem& first = list.items[i];
        const InstancedProgram* program = programFor(first);
        size_t j = i + 1;
        // Materials may differ within a run: programFor has shown that they set nothing but the
        // colour and the float, which travel per instance. Mirroring and culling are GL state that
        // cannot change inside one draw, so they must be equal.
        if (program)
            while (j < end && list.items[j].mesh == first.mesh && list.items[j].sortingOrder == first.sortingOrder &&
                   list.items[j].mirrored == first.mirrored && list.items[j].material->cullBackFaces == first.material->cullBackFaces &&
                   programFor(list.items[j]) == program)
                ++j;
        // Without a program j is still i + 1, so the loop moves on by one item.
        if (!program || j - i < 2) {
            i = j;
            continue;
        }
        runs_.push_back({i, j, instances_.size(), program});
        for (size_t k = i; k < j; ++k) {
            const DrawItem& item = list.items[k];
            InstanceData data;
            data.model = item.model;
            // The value found for the material and block comes first, then the shader's default,
            // then white for the colour; extra works alike but ends at zero.
            const PropertyValue* c = ResolveProperty(program->colorId, *item.material, item.block);
            const Vector4* dc = program->program->DefaultFor(program->colorId);
            data.color = c ? c->value : dc ? *dc : Vector4(1);
            const PropertyValue* f = program->floatId >= 0 ? ResolveProperty(program->floatId, *item.material, item.block) : nullptr;
            const Vector4* df = program->floatId >= 0 ? program->program->DefaultFor(program->floatId) : nullptr;
            data.extra = f ? f->value : df ? *df : Vector4(0);
            instances_.push_back(data);
        }
        i = j;
    }
    if (instances_.empty()) return;
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_.get());
    if (instances_.size() > instanceCapacity_) {
        // 100 instances reserve room for 150, so small increases keep the storage. The buffer's
        // name does not change, so the arrays set up by EnableInstanceAttributes still point at
        // it.
        instanceCapacity_ = instances_.size() + instances_.size() / 2;
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceCapacity_ * sizeof(InstanceData)), nullptr, GL_DYNAMIC_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(instances_.size() * sizeof(InstanceData)), instances_.data());
}

// Sends the values shared by the whole frame once per change of program. The program must already
// be in use, since glUniform calls act on the current one. Setting currentProgram_ to null forces
// a resend; DrawItems starts with that, because the camera or lights may differ from the last
// call.
const ShaderProgram* GlRenderBackend::UseProgram(const ShaderProgram* program, const FrameSetup& frame,
                                                 const LightingSettings& lighting) {
    if (program == currentProgram_) return program;
    currentProgram_ = program;
    glUniformMatrix4fv(program->uViewProjection, 1, GL_FALSE, glm::value_ptr(frame.view.viewProjection));
    // The light direction stands for the whole group: a program without it gets no camera position
    // or fog either. Other locations may be -1, which GL ignores.
    if (program->uLightDir >= 0) {
        const Vector3 lightDir = glm::normalize(lighting.lightDirection);
        glUniform3fv(program->uLightDir, 1, glm::value_ptr(lightDir));
        glUniform3f(program->uLightColor, lighting.lightColor.r, lighting.lightColor.g, lighting.lightColor.b);
        glUniform3f(program->uSkyAmbient, lighting.skyAmbient.r, lighting.skyAmbient.g, lighting.skyAmbient.b);
        glUniform3f(program->uGroundAmbient, lighting.groundAmbient.r, lighting.groundAmbient.g, lighting.groundAmbient.b);
        glUniform3fv(program->uCameraPos, 1, glm::value_ptr(frame.view.position));
        glUniform4fv(program->uFogColor, 1, glm::value_ptr(frame.clearColor.ToVector4()));
        glUniform2f(program->uFogRange, frame.fogStart, frame.fogEnd);
    }
    return program;
}

// Draws items begin to end in list order. At the first item of a planned run it draws the whole
// run and jumps past it; other items go singly and rebind only when the material or block changes.
// allowInstancing needs runs_ to be planned for this same list and range, since runs hold item
// indices.
void GlRenderBackend::DrawItems(const FrameSetup& frame, const LightingSettings& lighting, const DrawList& list,
                                size_t begin, size_t end, bool allowInstancing, RenderStats& stats) {
    static const int globalOpacityId = PropertyToID(ShaderProps::kGlobalOpacity);
    const Material* boundMaterial = nullptr;
    const MaterialPropertyBlock* boundBlock = nullptr;
    currentProgram_ = nullptr;
    // Runs are stored in ascending order, so one cursor that only moves forward finds them all.
    size_t nextRun = 0;
    // Culling only while drawing opaque meshes (the instancing pass is the opaque one).
    // Meshes wind (b - a) x (c - a) along their outward normal; the camera's z flip into GL's right-handed view
    // space reverses that on screen, so fronts are clockwise there, and counter-clockwise for mirrored models.
    int cullState = -1;  // unknown; 0 off; 1 plain; 2 mirrored
    auto setCull = [&](const DrawItem& item) {
        // The transparent pass, items without a mesh and materials that keep their back faces all
        // come out as 0.
        const int want = !allowInstancing || !item.mesh || !item.material->cullBackFaces ? 0 : item.mirrored ? 2 : 1;
        if (want == cullState) return;
        cullState = want;
        if (want == 0) {
            glDisable(GL_CULL_FACE);
            return;
        }
        glEnable(GL_CULL_FACE);
        glCullFace(GL_BACK);
        glFrontFace(want == 2 ? GL_CCW : GL_CW);
    };
    for (size_t i = begin; i < end; ++i) {
        if (allowInstancing && nextRun < runs_.size() && runs_[nextRun].begin == i) {
            const InstanceRun& run = runs_[nextRun++];
            const Mesh& mesh = *list.items[i].mesh;
            setCull(list.items[i]);
            // Comes before the vertex array is bound, because an upload unbinds it.
            UploadMesh(mesh);
            run.program->program->Use();
            currentProgram_ = nullptr;  // lighting and matrices go to the instanced program now
            UseProgram(run.program->program, frame, lighting);
            // The instanced program is in use now, so the next single item must bind its material
            // again, even if it is the one from before the run.
            boundMaterial = nullptr;
            const auto& gm = static_cast<const GlMesh&>(*mesh.gpu);
            glBindVertexArray(gm.vao.get());
            glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_.get());
            const auto stride = static_cast<GLsizei>(sizeof(InstanceData));
            // GL 3.3 draws cannot start at a later instance, so the instance pointers are moved
            // instead: a run whose firstInstance is 5 starts five InstanceData sizes into the
            // buffer. The mesh's vertex array keeps these pointers, so each run sets them again.
            const size_t base = run.firstInstance * sizeof(InstanceData);
            for (GLuint c = 0; c < 4; ++c)
                glVertexAttribPointer(kAttrInstanceModel + c, 4, GL_FLOAT, GL_FALSE, stride,
                                      reinterpret_cast<const void*>(base + offsetof(InstanceData, model) + c * sizeof(Vector4)));
            glVertexAttribPointer(kAttrInstanceColor, 4, GL_FLOAT, GL_FALSE, stride,
                                  reinterpret_cast<const void*>(base + offsetof(InstanceData, color)));
            glVertexAttribPointer(kAttrInstanceExtra, 4, GL_FLOAT, GL_FALSE, stride,
                                  reinterpret_cast<const void*>(base + offsetof(InstanceData, extra)));
            const auto count = static_cast<GLsizei>(run.end - run.begin);
            glDrawElementsInstanced(GL_TRIANGLES, gm.indexCount, GL_UNSIGNED_INT, nullptr, count);
            stats.triangles += gm.indexCount / 3 * count;
            ++stats.drawCalls;
            // The loop's own step then lands on run.end: a run over items 4 to 8 has end 9, draws
            // 5 instances and sets i to 8.
            i = run.end - 1;
            continue;
        }
        const DrawItem& item = list.items[i];
        // An overlay at zero opacity adds nothing to the picture: skip its draw.
        if (item.material->shader() == Shaders::kOverlay) {
            const PropertyValue* v = ResolveProperty(globalOpacityId, *item.material, item.block);
            // A missing value counts as zero, so an overlay needs an opacity above 0 from its
            // material or block to be drawn.
            if (!v || v->value.x <= 0) continue;
        }
        const ShaderProgram* program = currentProgram_;
        if (item.material != boundMaterial || item.block != boundBlock || !program) {
            const ShaderProgram* next = shaders_.Bind(*item.material, item.block);
            if (!next) continue;
            program = UseProgram(next, frame, lighting);
            boundMaterial = item.material;
            boundBlock = item.block;
        }
        setCull(item);
        if (item.mesh) {
            UploadMesh(*item.mesh);
            const auto& gm = static_cast<const GlMesh&>(*item.mesh->gpu);
            glUniformMatrix4fv(program->uModel, 1, GL_FALSE, glm::value_ptr(item.model));
            // The inverse transpose keeps normals perpendicular under uneven scale: a scale of (2,
            // 1, 1) turns into (0.5, 1, 1) for them. The shader gets the result without
            // normalising here.
            if (program->uNormalMatrix >= 0) {
                const glm::mat3 normalMatrix = glm::inverseTranspose(glm::mat3(item.model));
                glUniformMatrix3fv(program->uNormalMatrix, 1, GL_FALSE, glm::value_ptr(normalMatrix));
            }
            glBindVertexArray(gm.vao.get());
            glDrawElements(GL_TRIANGLES, gm.indexCount, GL_UNSIGNED_INT, nullptr);
            stats.triangles += gm.indexCount / 3;
        } else {
            dynamic_.Bind();
            // firstVertex counts within the single upload that DrawFrame makes for the whole list,
            // so the opaque and transparent calls read the same buffer.
            glDrawArrays(GL_TRIANGLES, static_cast<GLint>(item.firstVertex), static_cast<GLsizei>(item.vertexCount));
            stats.triangles += static_cast<int>(item.vertexCount / 3);
        }
        ++stats.drawCalls;
    }
    // Puts back GL's defaults, no culling and counter-clockwise fronts, for whatever is drawn
    // next.
    glDisable(GL_CULL_FACE);
    glFrontFace(GL_CCW);
}

void GlRenderBackend::DrawFullScreen(const Material& material, GLuint sourceTexture, int width, int height) {
    shaders_.screenWidth = static_cast<float>(width);
    shaders_.screenHeight = static_cast<float>(height);
    const ShaderProgram* program = shaders_.Bind(material);
    if (!program) return;
    const Matrix4 identity(1.0f);
    glUniformMatrix4fv(program->uViewProjection, 1, GL_FALSE, glm::value_ptr(identity));
    // Done after Bind, so that the source picture replaces any texture Bind may have put on unit
    // 0.
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, sourceTexture);
    if (program->uMainTex >= 0) glUniform1i(program->uMainTex, 0);
    DrawFullScreenQuad();
}

// The order carries the result. Opaque items fill the depth buffer that later draws are tested
// against, effects see the finished scene, and the interface comes after them so that they do not
// alter it. firstTransparent splits the list into its opaque and transparent parts.
void GlRenderBackend::DrawFrame(const FrameSetup& frame, const LightingSettings& lighting, const DrawList& list,
                                size_t firstTransparent, const std::vector<const Material*>& effects,
                                RenderStats& stats) {
    // A side of 0 pixels would leave the framebuffer incomplete, so each is at least 1.
    const int w = std::max(1, frame.view.widthPx), h = std::max(1, frame.view.heightPx);
    scene_.Ensure(w, h, true);
    shaders_.time = frame.time;
    shaders_.screenWidth = static_cast<float>(w);
    shaders_.screenHeight = static_cast<float>(h);

    // The 3D scene.
    glBindFramebuffer(GL_FRAMEBUFFER, scene_.framebuffer());
    glViewport(0, 0, w, h);
    glClearColor(frame.clearColor.r, frame.clearColor.g, frame.clearColor.b, 1);
    // glClear obeys the depth mask; with writes off the old depth would remain.
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (!list.vertices.empty()) dynamic_.Upload(list.vertices.data(), list.vertices.size() * sizeof(DynamicVertex));
    SetCommonState();
    glEnable(GL_DEPTH_TEST);
    // Lets a later item at exactly the same depth draw over an earlier one.
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_BLEND);
    PlanInstancing(list, firstTransparent);
    DrawItems(frame, lighting, list, 0, firstTransparent, true, stats);

    SetCommonState();
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
    RenderPasses::RunWorldPasses(frame.view);
    stats.passes += static_cast<int>(RenderPasses::worldPassCount());

    // World passes may bind other framebuffers or change state, so what the transparent draws rely
    // on is set anew.
    glBindFramebuffer(GL_FRAMEBUFFER, scene_.framebuffer());
    glViewport(0, 0, w, h);
    SetCommonState();
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    // Transparent items are still hidden by opaque ones, but do not write depth, so one does not
    // cut out another drawn after it.
    glDepthMask(GL_FALSE);
    DrawItems(frame, lighting, list, firstTransparent, list.items.size(), false, stats);
    glDepthMask(GL_TRUE);

    // Post-process: each effect reads the picture so far and writes the next, back and forth between the scene's
    // target and a second one; without effects the scene's target holds the picture as it is.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    RenderTarget* picture = &scene_;
    for (const Material* effect : effects) {
        // Reading and writing one texture in the same draw is undefined in GL, so the target is
        // the one that does not hold the picture. Three effects write ping_, scene_, ping_, and
        // picture ends at ping_.
        RenderTarget* target = picture == &scene_ ? &ping_ : &scene_;
        target->Ensure(w, h, false);
        glBindFramebuffer(GL_FRAMEBUFFER, target->framebuffer());
        glViewport(0, 0, w, h);
        DrawFullScreen(*effect, picture->colorTexture(), w, h);
        picture = target;
        ++stats.drawCalls;
        ++stats.passes;
    }

    // The interface, in pixels, over the picture.
    glBindFramebuffer(GL_FRAMEBUFFER, picture->framebuffer());
    glViewport(0, 0, w, h);
    SetCommonState();
    glDisable(GL_DEPTH_TEST);
    OverlayView overlay;
    overlay.widthPx = w;
    overlay.heightPx = h;
    // Puts (0, 0) at the bottom left and (w, h) at the top right, with y upwards.
    overlay.projection = glm::ortho(0.0f, static_cast<float>(w), 0.0f, static_cast<float>(h), -1.0f, 1.0f);
    RenderPasses::RunOverlayPasses(overlay);
    stats.passes += static_cast<int>(RenderPasses::overlayPassCount());

    // Show it; the target keeps it for read-back.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, picture->framebuffer());
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, presentFramebuffer);
    // Both rectangles have the same size, so pixels are copied one to one without scaling.
    glBlitFramebuffer(0, 0, w, h, 0, 0, w, h, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glBindVertexArray(0);
    shown_ = picture;
    lastWidth_ = w;
    lastHeight_ = h;
}

bool GlRenderBackend::ReadPixels(std::vector<uint8_t>& outRgba, int& outWidth, int& outHeight, std::string& error) {
    // DrawFrame stores sizes of at least 1, so 0 can only mean that no frame is finished.
    if (lastWidth_ == 0) {
        error = "no frame has been drawn yet";
        return false;
    }
    const int w = lastWidth_, h = lastHeight_;
    const size_t row = static_cast<size_t>(w) * 4;
    outRgba.resize(row * static_cast<size_t>(h));
    glBindFramebuffer(GL_READ_FRAMEBUFFER, shown_->framebuffer());
    // A larger alignment set elsewhere could pad the rows and overrun the vector: with 8, a row of
    // 3 pixels would take 16 bytes instead of 12.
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

// On null, error holds what Create reported. The RenderSystem takes over the back end and must be
// destroyed while the context is still current, because the back end's destructor deletes GL
// objects.
std::unique_ptr<RenderSystem> RenderSystem::CreateGl(std::string& error) {
    auto backend = gl::GlRenderBackend::Create(error);
    if (!backend) return nullptr;
    return std::make_unique<RenderSystem>(std::move(backend));
}

}  // namespace engine
