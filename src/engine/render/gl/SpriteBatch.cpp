/*
 * Collects rectangles as triangles on the CPU and sends them to GL in as few draws as their order
 * allows. Begin resets the batch, Draw and DrawQuad append while the texture stays the same, and
 * Flush uploads and draws what has gathered. DrawWithMaterial empties the batch first and then
 * draws its one quad at once, so quads appear in call order. The rest keeps one shared quad for
 * full-screen passes, reached through a pointer that the back end sets and clears.
 */
#include "engine/render/gl/SpriteBatch.h"

#include <cstddef>

#include <glm/gtc/type_ptr.hpp>

#include "engine/render/ShaderNames.h"
#include "engine/render/gl/GlShader.h"
#include "engine/render/gl/GlShaderLibrary.h"

namespace engine::gl {

namespace {
// The locations are those CompileProgram binds, so this layout fits any program linked there.
// Component counts and offsets must follow DynamicVertex.
std::vector<VertexAttribute> DynamicLayout() {
    return {{kAttrPosition, 3, GL_FLOAT, false, offsetof(DynamicVertex, position)},
            {kAttrUv, 2, GL_FLOAT, false, offsetof(DynamicVertex, uv)},
            {kAttrColor, 4, GL_FLOAT, false, offsetof(DynamicVertex, color)}};
}
}  // namespace

// Stands in for a missing texture, so plain quads use the same shader path and batch with one
// another. Made on first use, when a GL context is current.
const Texture2D* SpriteBatch::White() {
    if (!white_.valid()) {
        const uint8_t pixel[4] = {255, 255, 255, 255};
        std::string error;
        white_.Upload(1, 1, TextureFormat::RGBA8, pixel, error, TextureFilter::Nearest);
    }
    return &white_;
}

void SpriteBatch::Begin(const OverlayView& view) {
    if (!buffer_.initialized()) buffer_.Init(sizeof(DynamicVertex), DynamicLayout());
    view_ = view;
    // clear() keeps the capacity, so later frames can fill the vector without allocating.
    vertices_.clear();
    texture_ = nullptr;
    drawCalls_ = 0;
}

void SpriteBatch::Push(const Vector2 c[4], Color color, Vector4 uv) {
    const Vector4 col = color.ToVector4();
    const DynamicVertex q[4] = {{{c[0], 0}, {uv.x, uv.y}, col},
                                {{c[1], 0}, {uv.z, uv.y}, col},
                                {{c[2], 0}, {uv.z, uv.w}, col},
                                {{c[3], 0}, {uv.x, uv.w}, col}};
    // Two triangles, 0-1-2 and 0-2-3, share the diagonal from bottom left to top right. Without an
    // index buffer each quad takes 6 vertices, so 10 quads make 60.
    vertices_.insert(vertices_.end(), {q[0], q[1], q[2], q[0], q[2], q[3]});
}

void SpriteBatch::DrawQuad(const Texture2D* texture, const Vector2 corners[4], Color color, Vector4 uv) {
    const Texture2D* t = texture ? texture : White();
    // Must flush before texture_ changes, since Flush draws the waiting quads with texture_.
    // Textures A, A, B, A thus give three draws by End. Only the pointer is kept, so a texture has
    // to stay alive and unchanged until its quads are flushed.
    if (t != texture_ && !vertices_.empty()) Flush();
    texture_ = t;
    Push(corners, color, uv);
}

void SpriteBatch::Draw(const Texture2D* texture, Vector2 min, Vector2 max, Color color, Vector4 uv) {
    const Vector2 corners[4] = {min, {max.x, min.y}, max, {min.x, max.y}};
    DrawQuad(texture, corners, color, uv);
}

void SpriteBatch::Flush() {
    if (vertices_.empty()) return;
    ShaderLibrary* library = ShaderLibrary::current();
    // Without a library or sprite shader the waiting quads are dropped, not kept for later: the
    // clear below runs either way.
    const ShaderProgram* program = library ? library->Find(Shaders::kSprite) : nullptr;
    if (program) {
        program->Use();
        glUniformMatrix4fv(program->uViewProjection, 1, GL_FALSE, glm::value_ptr(view_.projection));
        // An R8 texture carries its data in the red channel alone and samples with alpha 1, so the
        // shader is told which kind it has.
        const bool alphaFromRed = texture_ && texture_->format() == TextureFormat::R8;
        glUniform1i(program->uAlphaFromRed, alphaFromRed ? 1 : 0);
        glUniform1i(program->uMainTex, 0);
        texture_->Bind(0);
        buffer_.Upload(vertices_.data(), vertices_.size() * sizeof(DynamicVertex));
        glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices_.size()));
        ++drawCalls_;
    }
    vertices_.clear();
}

void SpriteBatch::DrawWithMaterial(const Material& material, Vector2 min, Vector2 max, Color color,
                                   const Texture2D* texture) {
    // Draws the waiting quads first, so this one lands on top of them. It also leaves vertices_
    // empty, so the upload below holds just this quad's 6 vertices.
    Flush();
    ShaderLibrary* library = ShaderLibrary::current();
    if (!library) return;
    const ShaderProgram* program = library->Bind(material);
    if (!program) return;
    // Bind has made the program current, which glUniform calls need, but it leaves the projection
    // to its caller.
    glUniformMatrix4fv(program->uViewProjection, 1, GL_FALSE, glm::value_ptr(view_.projection));
    // A material whose shader does not sample the main texture needs no texture bound.
    if (program->uMainTex >= 0) {
        // Without a picture the material draws over what is there: an empty texture stands in.
        static const uint8_t clear[4] = {0, 0, 0, 0};
        if (!texture) {
            if (!clear_.valid()) {
                std::string error;
                clear_.Upload(1, 1, TextureFormat::RGBA8, clear, error, TextureFilter::Nearest);
            }
            texture = &clear_;
        }
        glUniform1i(program->uMainTex, 0);
        texture->Bind(0);
    }
    const Vector2 corners[4] = {min, {max.x, min.y}, max, {min.x, max.y}};
    Push(corners, color, {0, 0, 1, 1});
    buffer_.Upload(vertices_.data(), vertices_.size() * sizeof(DynamicVertex));
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices_.size()));
    ++drawCalls_;
    vertices_.clear();
    // No batch is open now; the next DrawQuad sets its own texture.
    texture_ = nullptr;
}

void SpriteBatch::End() { Flush(); }

namespace {
DynamicVertexBuffer* gFullScreenQuad = nullptr;
}

// The buffer is only pointed to, so it must stay in place until ReleaseFullScreenQuad is called
// with it.
void InitFullScreenQuad(DynamicVertexBuffer& quad) {
    quad.Init(sizeof(DynamicVertex), DynamicLayout());
    const Vector4 white{1, 1, 1, 1};
    const DynamicVertex v[6] = {{{-1, -1, 0}, {0, 0}, white}, {{1, -1, 0}, {1, 0}, white}, {{1, 1, 0}, {1, 1}, white},
                                {{-1, -1, 0}, {0, 0}, white}, {{1, 1, 0}, {1, 1}, white}, {{-1, 1, 0}, {0, 1}, white}};
    quad.Upload(v, sizeof v);
    gFullScreenQuad = &quad;
}

void ReleaseFullScreenQuad(const DynamicVertexBuffer& quad) {
    // The comparison keeps the release of an older buffer from clearing one that was installed
    // after it.
    if (gFullScreenQuad == &quad) gFullScreenQuad = nullptr;
}

// The caller must have a program in use; before the quad is set up nothing is drawn.
void DrawFullScreenQuad() {
    if (!gFullScreenQuad) return;
    gFullScreenQuad->Bind();
    glDrawArrays(GL_TRIANGLES, 0, 6);
}

std::vector<VertexAttribute> DynamicVertexLayout() { return DynamicLayout(); }

}  // namespace engine::gl
