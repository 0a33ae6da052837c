#pragma once
// Batched screen-space quads for overlay passes (the canvas): textured or plain rectangles in pixels, origin at
// the bottom left, drawn with the "Sprite" shader. Quads sharing a texture go out in one draw call; a change of
// texture or a material quad flushes. Storage grows to the busiest frame and is then reused.
#include <vector>

#include "engine/render/Color.h"
#include "engine/render/Material.h"
#include "engine/render/RenderPasses.h"
#include "engine/render/gl/GlDynamicBuffer.h"
#include "engine/render/gl/GlTexture.h"

namespace engine::gl {

class SpriteBatch {
public:
    void Begin(const OverlayView& view);
    // `texture` null draws the plain colour. uv is (u0, v0, u1, v1), v0 at the bottom.
    void Draw(const Texture2D* texture, Vector2 min, Vector2 max, Color color, Vector4 uv = {0, 0, 1, 1});
    // Four corners in pixels (bottom-left, bottom-right, top-right, top-left), for rotated quads.
    void DrawQuad(const Texture2D* texture, const Vector2 corners[4], Color color, Vector4 uv = {0, 0, 1, 1});
    // One quad through another material's shader (for example the fade); "_MainTex" is `texture` if given.
    void DrawWithMaterial(const Material& material, Vector2 min, Vector2 max, Color color,
                          const Texture2D* texture = nullptr);
    void End();
    int drawCalls() const { return drawCalls_; }

private:
    void Flush();
    void Push(const Vector2 corners[4], Color color, Vector4 uv);
    const Texture2D* White();

    DynamicVertexBuffer buffer_;
    std::vector<DynamicVertex> vertices_;
    const Texture2D* texture_ = nullptr;
    Texture2D white_;
    Texture2D clear_;
    OverlayView view_;
    int drawCalls_ = 0;
};

// Draws a quad that covers the viewport with the program in use: aPosition in clip space (-1..1, z 0), aUv 0..1.
// Set uViewProjection to the identity (ShaderLibrary::Bind leaves it alone). The full-screen passes use it.
void DrawFullScreenQuad();

// The back end's side: the quad lives with the GL back end.
void InitFullScreenQuad(DynamicVertexBuffer& quad);
void ReleaseFullScreenQuad(const DynamicVertexBuffer& quad);
// The layout of DynamicVertex (position, uv, colour).
std::vector<VertexAttribute> DynamicVertexLayout();

}  // namespace engine::gl
