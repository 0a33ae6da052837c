#pragma once
// Names of the built-in shaders and of the material properties they read. Materials name their shader by
// these strings; a shader added at run time (RegisterShader in gl/GlShaderLibrary.h) gets a name of its own.
namespace engine::Shaders {

// Lit objects: "_Color" times the vertex colour, one directional light, hemisphere ambient.
inline constexpr const char* kLit = "Lit";
// Unlit: "_Color" times the vertex colour.
inline constexpr const char* kUnlit = "Unlit";
// A track tile: "_Background" fill and a rounded border whose strength is "_MaskOpacity".
inline constexpr const char* kTile = "Tile";
// The flash overlay on a tile: "_Tint" at "_GlobalOpacity" (0 invisible, 1 fully shown); alpha blended.
inline constexpr const char* kOverlay = "Overlay";
// Lines and particles: vertex colour times "_Color"; alpha blended. Particles are soft round sprites. A line
// draws "_OutlineWidth" (a share of its half width, 0 for none) at each edge in "_OutlineColor".
inline constexpr const char* kLine = "Line";
inline constexpr const char* kParticle = "Particle";
// Screen-space sprites (the interface): texture "_MainTex" times vertex colour; see gl/SpriteBatch.h.
inline constexpr const char* kSprite = "Sprite";
// Full-screen passes. The fade covers the picture with "_Color" as "_Progress" goes from 0 (clear) to 1 (covered).
inline constexpr const char* kFade = "Fade";
// A full-screen interface image drawn as a cover that closes in from the edges: the image's colour times "_Color"
// all round a soft-edged clear circle at the centre, which shrinks to nothing as "_Progress" goes from 0 (clear)
// to 1 (covered).
inline constexpr const char* kInterfaceFade = "InterfaceFade";
// The warning border: a pulsing band of "_Tint" round the edges; "_GlobalOpacity" 0 leaves the picture unchanged.
inline constexpr const char* kWarningBorder = "WarningBorder";
// Copies the picture unchanged (the last step when no effect runs).
inline constexpr const char* kBlit = "Blit";

}  // namespace engine::Shaders

namespace engine::ShaderProps {

inline constexpr const char* kColor = "_Color";
inline constexpr const char* kBackground = "_Background";
inline constexpr const char* kMaskOpacity = "_MaskOpacity";
inline constexpr const char* kTint = "_Tint";
inline constexpr const char* kGlobalOpacity = "_GlobalOpacity";
inline constexpr const char* kProgress = "_Progress";
inline constexpr const char* kWidth = "_Width";
inline constexpr const char* kTimescale = "_Timescale";
inline constexpr const char* kMinOpacity = "_MinOpacity";
inline constexpr const char* kMaxOpacity = "_MaxOpacity";
inline constexpr const char* kBlurWidth = "_BlurWidth";
inline constexpr const char* kBlurOpacity = "_BlurOpacity";
inline constexpr const char* kOutlineColor = "_OutlineColor";
inline constexpr const char* kOutlineWidth = "_OutlineWidth";
// Set by the renderer for every draw, not by materials.
inline constexpr const char* kTime = "_Time";           // seconds since start (float)
inline constexpr const char* kMainTex = "_MainTex";     // the picture so far, in full-screen passes
inline constexpr const char* kScreenSize = "_ScreenSize";  // pixels (vec2)

}  // namespace engine::ShaderProps
