/*
 * Registers an overlay and a world pass and, in each, builds a UiMesh on the CPU, uploads it and
 * issues its commands. Both passes share one vertex array, one pair of buffers, the font texture
 * and the sprite texture cache, so a mesh has to be drawn before the next one is uploaded. GL
 * objects are created when a pass first has something to draw, and are tied to the context
 * generation they were made in. The overlay pass also advances the frame count by which idle
 * sprite textures are dropped.
 */
#include "engine/ui/UiRenderer.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "engine/log/Log.h"
#include "engine/render/Material.h"
#include "engine/render/MipLevels.h"
#include "engine/render/gl/GlShaderLibrary.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/FontAtlas.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/UiBatcher.h"
#include "engine/ui/UiShader.h"

namespace engine {

namespace {

// Sprite textures not drawn for this many frames are freed (pictures made and dropped at run time).
constexpr uint64_t kSpriteTextureIdleFrames = 600;

GLuint MakeTexture(int width, int height, GLenum format, const uint8_t* pixels) {
    GLuint id = 0;
    glGenTextures(1, &id);
    glBindTexture(GL_TEXTURE_2D, id);
    // Rows are tightly packed. The default alignment of 4 would misread one-byte pixels whenever
    // the width is not a multiple of 4.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    const GLint internal = format == GL_RED ? GL_R8 : GL_RGBA8;
    glTexImage2D(GL_TEXTURE_2D, 0, internal, width, height, 0, format, GL_UNSIGNED_BYTE, pixels);
    // Mipmaps keep large icons drawn small from shimmering; made on the CPU (see MipLevels.h).
    ImageView level{pixels, width, height, format == GL_RED ? 1 : 4};
    std::vector<uint8_t> halves[2];
    for (int i = 1; i < MipLevelCount(width, height); ++i) {
        // The two buffers take turns, so the level being read is never the one being written:
        // level 2 goes to halves[0] while it reads level 1 from halves[1].
        level = HalveImage(level, halves[i % 2]);
        glTexImage2D(GL_TEXTURE_2D, i, internal, level.width, level.height, 0, format, GL_UNSIGNED_BYTE, level.pixels);
    }
    // This filter needs the whole chain of levels above; with one missing the texture would be
    // incomplete and not sample properly.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return id;
}

}  // namespace

UiRenderer::UiRenderer() {
    // The callbacks hold `this`, so the object must stay at one address until the destructor
    // removes them.
    overlayPass_ = RenderPasses::AddOverlayPass([this](const OverlayView& v) { DrawOverlay(v); }, 100);
    worldPass_ = RenderPasses::AddWorldPass([this](const CameraView& v) { DrawWorld(v); }, 100);
}

UiRenderer::~UiRenderer() {
    RenderPasses::Remove(overlayPass_);
    RenderPasses::Remove(worldPass_);
    // If the context has changed, the names are let go here, before the members' destructors could
    // delete them in a context that did not make them.
    if (generation_ != gl::ContextGeneration()) ForgetGl();
}

UiRenderer& UiRenderer::Install() {
    static UiRenderer renderer;
    return renderer;
}

void UiRenderer::ForgetGl() {
    program_.Release();
    vao_.Release();
    vbo_.Release();
    ebo_.Release();
    font_.Release();
    white_.Release();
    clear_.Release();
    for (auto& [id, texture] : sprites_) texture.texture.Release();
    sprites_.clear();
    // New buffers start without storage, so zero capacities force the next upload to allocate it.
    vboCapacity_ = eboCapacity_ = 0;
}

bool UiRenderer::EnsureGl() {
    if (generation_ != gl::ContextGeneration()) {
        // A new back end: objects of the old context are gone with it (never delete them in this one).
        if (generation_ != 0) ForgetGl();
        generation_ = gl::ContextGeneration();
        failed_ = false;
    }
    // A failed compile is remembered for the life of the context, so the error is logged once and
    // not on every frame.
    if (failed_) return false;
    // The program is made first and stands for the whole set: when it exists, the buffers and
    // textures below do too.
    if (program_) return true;

    std::string error;
    program_ = gl::CompileProgram({ui_shader::kName, ui_shader::kVertex, ui_shader::kFragment, {}}, error);
    if (!program_) {
        Log::Error("interface renderer: {}", error);
        failed_ = true;
        return false;
    }
    uViewProjection_ = glGetUniformLocation(program_.get(), "uViewProjection");
    uSprite_ = glGetUniformLocation(program_.get(), "uSprite");
    uFont_ = glGetUniformLocation(program_.get(), "uFont");

    GLuint name = 0;
    glGenVertexArrays(1, &name);
    vao_.Reset(name);
    glGenBuffers(1, &name);
    vbo_.Reset(name);
    glGenBuffers(1, &name);
    ebo_.Reset(name);
    glBindVertexArray(vao_.get());
    glBindBuffer(GL_ARRAY_BUFFER, vbo_.get());
    // The vertex array records this index buffer binding, so it must be bound before this call.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ebo_.get());
    const auto stride = static_cast<GLsizei>(sizeof(UiVertex));
    auto attribute = [&](GLuint location, GLint components, size_t offset) {
        glEnableVertexAttribArray(location);
        glVertexAttribPointer(location, components, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(offset));
    };
    // The locations have to agree with the inputs of the interface's vertex shader; location 1 is
    // left unused.
    attribute(0, 3, offsetof(UiVertex, position));
    attribute(2, 2, offsetof(UiVertex, uv));
    attribute(3, 4, offsetof(UiVertex, color));
    attribute(4, 4, offsetof(UiVertex, outlineColor));
    attribute(5, 4, offsetof(UiVertex, params));
    glBindVertexArray(0);

    const uint8_t white[4] = {255, 255, 255, 255};
    white_.Reset(MakeTexture(1, 1, GL_RGBA, white));
    const uint8_t clear[4] = {0, 0, 0, 0};
    clear_.Reset(MakeTexture(1, 1, GL_RGBA, clear));
    const FontAtlas& atlas = FontAtlas::Default();
    const uint8_t blank = 0;
    // An atlas without a size still yields a complete texture, one zero pixel, so there is
    // something to bind to the font's unit.
    font_.Reset(atlas.width() > 0 ? MakeTexture(atlas.width(), atlas.height(), GL_RED, atlas.pixels().data())
                                  : MakeTexture(1, 1, GL_RED, &blank));
    return true;
}

GLuint UiRenderer::SpriteTextureFor(const Sprite& sprite) {
    if (!sprite.valid()) return white_.get();
    // Pixels are uploaded once per sprite id. Changing a sprite's pixels under the same id does
    // not reach the cached texture.
    auto it = sprites_.find(sprite.id);
    if (it == sprites_.end()) {
        SpriteTexture t;
        t.texture.Reset(MakeTexture(sprite.width, sprite.height, GL_RGBA, sprite.pixels.data()));
        it = sprites_.emplace(sprite.id, std::move(t)).first;
    }
    // Stamping at each use keeps the texture out of the idle sweep in DrawOverlay.
    it->second.lastUsedFrame = frame_;
    return it->second.texture.get();
}

void UiRenderer::UploadMesh(const UiMesh& mesh) {
    const size_t vBytes = mesh.vertices.size() * sizeof(UiVertex);
    const size_t iBytes = mesh.indices.size() * sizeof(uint32_t);
    glBindVertexArray(vao_.get());
    glBindBuffer(GL_ARRAY_BUFFER, vbo_.get());
    // Growing to twice the need avoids a new allocation for every small increase. For indices, 100
    // quads need 2400 bytes and get 4800, enough for 200 quads.
    if (vBytes > vboCapacity_) {
        vboCapacity_ = vBytes * 2;
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vboCapacity_), nullptr, GL_DYNAMIC_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(vBytes), mesh.vertices.data());
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ebo_.get());
    if (iBytes > eboCapacity_) {
        eboCapacity_ = iBytes * 2;
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(eboCapacity_), nullptr, GL_DYNAMIC_DRAW);
    }
    glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(iBytes), mesh.indices.data());
}

void UiRenderer::UseOwnProgram(const Matrix4& viewProjection) {
    glUseProgram(program_.get());
    glUniformMatrix4fv(uViewProjection_, 1, GL_FALSE, glm::value_ptr(viewProjection));
    // Sprites are read from texture unit 0 and the font from unit 1. Unit 1 is left active, so
    // callers select unit 0 before they bind a sprite.
    glUniform1i(uSprite_, 0);
    glUniform1i(uFont_, 1);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, font_.get());
}

bool UiRenderer::UseMaterial(const Material& material, const Sprite* sprite, const Matrix4& viewProjection) {
    gl::ShaderLibrary* library = gl::ShaderLibrary::current();
    const gl::ShaderProgram* program = library ? library->Bind(material) : nullptr;
    // False tells Draw to skip the command, so its quads are neither drawn nor counted.
    if (!program) return false;  // the library has logged the unknown shader once
    glUniformMatrix4fv(program->uViewProjection, 1, GL_FALSE, glm::value_ptr(viewProjection));
    // The location is -1 when the shader has no such uniform, and then no texture is needed.
    if (program->uMainTex >= 0) {
        // Without a sprite the material draws over what is there: a clear picture stands in.
        glUniform1i(program->uMainTex, 0);
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, sprite ? SpriteTextureFor(*sprite) : clear_.get());
    }
    return true;
}

// Expects UploadMesh to have run for this same mesh, since the commands index into the buffers as
// they stand. The flag tracks whether the interface's program is in use, so it is set up again
// only after a material has replaced it.
int UiRenderer::Draw(const UiMesh& mesh, size_t first, size_t end, const Matrix4& viewProjection) {
    UseOwnProgram(viewProjection);
    bool ownProgram = true;
    glBindVertexArray(vao_.get());
    int calls = 0;
    for (size_t i = first; i < end; ++i) {
        const UiDrawCommand& cmd = mesh.commands[i];
        if (cmd.indexCount == 0) continue;
        if (cmd.material) {
            if (!UseMaterial(*cmd.material, cmd.sprite, viewProjection)) continue;
            ownProgram = false;
        } else {
            if (!ownProgram) UseOwnProgram(viewProjection);
            ownProgram = true;
            glActiveTexture(GL_TEXTURE0);
            glBindTexture(GL_TEXTURE_2D, cmd.sprite ? SpriteTextureFor(*cmd.sprite) : white_.get());
        }
        glBindVertexArray(vao_.get());
        // The offset is in bytes: a command whose first index is 12 starts at byte 48.
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(cmd.indexCount), GL_UNSIGNED_INT,
                       reinterpret_cast<const void*>(static_cast<size_t>(cmd.firstIndex) * sizeof(uint32_t)));
        ++calls;
    }
    glBindVertexArray(0);
    glActiveTexture(GL_TEXTURE0);
    return calls;
}

void UiRenderer::DrawOverlay(const OverlayView& view) {
    overlayDrawCalls_ = 0;
    // Counted even when there is nothing to draw, so idle textures still age.
    ++frame_;
    overlayMesh_.Clear();
    canvasRanges_.clear();
    for (Canvas* canvas : Canvas::ActiveCanvases()) {
        if (!canvas->isRootCanvas()) continue;
        const size_t first = overlayMesh_.commands.size();
        AppendCanvas(*canvas, overlayMesh_);
        // AppendCanvas starts with a batch break, so no command spans two canvases and each range
        // can have its own projection.
        canvasRanges_.push_back({first, overlayMesh_.commands.size(), canvas->screenSize()});
    }
    if (!overlayMesh_.empty() && EnsureGl()) {
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_CULL_FACE);
        glEnable(GL_BLEND);
        // Alpha uses a source factor of one so that coverage adds up: 0.5 over 0.5 gives 0.75,
        // where the colour factors would give 0.5.
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        // All canvases go up in one upload; the ranges then draw from the same buffers.
        UploadMesh(overlayMesh_);
        for (const CanvasRange& range : canvasRanges_) {
            // Each canvas covers the whole target, whatever pixel size it lays itself out for.
            const Vector2 size = range.screenSize.x > 0 && range.screenSize.y > 0
                                     ? range.screenSize
                                     : Vector2{static_cast<float>(view.widthPx), static_cast<float>(view.heightPx)};
            // Maps (0, 0) to the bottom-left corner and the given size to the top-right: on a 1080
            // by 1920 canvas, (540, 960) falls in the centre.
            const Matrix4 projection = glm::ortho(0.0f, size.x, 0.0f, size.y, -1.0f, 1.0f);
            overlayDrawCalls_ += Draw(overlayMesh_, range.firstCommand, range.endCommand, projection);
        }
    }
    // Forget pictures nobody has drawn for a while (only ever in the context that made them).
    if (generation_ != gl::ContextGeneration()) return;
    for (auto it = sprites_.begin(); it != sprites_.end();) {
        // A texture last used in frame 100 survives frame 700 and is freed in frame 701. The
        // unsigned difference cannot wrap, because stamps are copied from this same counter.
        if (frame_ - it->second.lastUsedFrame > kSpriteTextureIdleFrames)
            it = sprites_.erase(it);
        else
            ++it;
    }
}

void UiRenderer::DrawWorld(const CameraView& view) {
    // Reset before the early return, so a pass without labels reports zero and not the previous
    // count.
    worldDrawCalls_ = 0;
    BuildWorldLabelMesh(worldMesh_, &view);
    if (worldMesh_.empty() || !EnsureGl()) return;
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);  // labels do not hide each other or later transparent objects
    glDisable(GL_CULL_FACE);  // readable from behind as well (mirrored)
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    UploadMesh(worldMesh_);
    worldDrawCalls_ = Draw(worldMesh_, 0, worldMesh_.commands.size(), view.viewProjection);
    // Depth writes must come back on: while the mask is off, later opaque drawing and even depth
    // clears leave the depth buffer untouched.
    glDepthMask(GL_TRUE);
}

}  // namespace engine
