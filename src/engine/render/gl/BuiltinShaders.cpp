// The built-in shaders, written as GLSL 330 core bodies that stay valid GLSL ES 300 (no #version: the
// compiler adds the right one). Attribute and uniform names follow GlShader.h; material properties are the
// uniforms whose names start with '_'.
#include "engine/render/ShaderNames.h"
#include "engine/render/gl/GlShaderLibrary.h"

namespace engine::gl {

namespace {

// Meshes. With INSTANCED defined (the instanced variants), the model matrix and the material's main colour
// and main float come per instance instead of from uniforms.
const char* kMeshVertex = R"(
in vec3 aPosition;
in vec3 aNormal;
in vec2 aUv;
in vec4 aColor;
uniform mat4 uViewProjection;
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
#ifdef INSTANCED
in mat4 aInstanceModel;
in vec4 aInstanceColor;
in vec4 aInstanceExtra;
out vec4 vInstanceColor;
out vec4 vInstanceExtra;
#else
uniform mat4 uModel;
uniform mat3 uNormalMatrix;
#endif
void main() {
#ifdef INSTANCED
    mat4 model = aInstanceModel;
    mat3 normalMatrix = transpose(inverse(mat3(model)));
    vInstanceColor = aInstanceColor;
    vInstanceExtra = aInstanceExtra;
#else
    mat4 model = uModel;
    mat3 normalMatrix = uNormalMatrix;
#endif
    vec4 world = model * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    vNormal = normalMatrix * aNormal;
    vUv = aUv;
    vColor = aColor;
    gl_Position = uViewProjection * world;
}
)";

// The main colour and float of the mesh shaders: uniforms, or per instance in the instanced variants.
const char* kMainValues = R"(
#ifdef INSTANCED
in vec4 vInstanceColor;
in vec4 vInstanceExtra;
#define MAIN_COLOR vInstanceColor
#define MAIN_FLOAT vInstanceExtra.x
#else
#define MAIN_COLOR MAIN_COLOR_UNIFORM
#define MAIN_FLOAT MAIN_FLOAT_UNIFORM
#endif
)";

// Shared lighting: one directional light, hemisphere ambient, a soft highlight, distance fog to the sky colour.
const char* kLighting = R"(
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform vec3 uSkyAmbient;
uniform vec3 uGroundAmbient;
uniform vec3 uCameraPos;
uniform vec4 uFogColor;
uniform vec2 uFogRange;
vec3 Shade(vec3 albedo, vec3 normal, vec3 world, float shininess) {
    vec3 n = normalize(normal);
    vec3 l = -normalize(uLightDir);
    vec3 v = normalize(uCameraPos - world);
    float diffuse = max(dot(n, l), 0.0);
    vec3 ambient = mix(uGroundAmbient, uSkyAmbient, n.y * 0.5 + 0.5);
    float highlight = pow(max(dot(n, normalize(l + v)), 0.0), 24.0) * shininess * diffuse;
    float rim = pow(1.0 - max(dot(n, v), 0.0), 3.0) * 0.18;
    vec3 colour = albedo * (ambient + uLightColor * diffuse * 0.85) + uLightColor * highlight + rim * uSkyAmbient;
    float fog = clamp((length(world - uCameraPos) - uFogRange.x) / max(uFogRange.y - uFogRange.x, 0.001), 0.0, 1.0);
    return mix(colour, uFogColor.rgb, fog * fog);
}
)";

const char* kLitFragment = R"(
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
uniform vec4 _Color;
uniform float _Glossiness;
#define MAIN_COLOR_UNIFORM _Color
#define MAIN_FLOAT_UNIFORM _Glossiness
MAIN_VALUES
out vec4 fragColor;
void main() {
    vec4 albedo = MAIN_COLOR * vColor;
    fragColor = vec4(Shade(albedo.rgb, vNormal, vWorld, MAIN_FLOAT), albedo.a);
}
)";

const char* kUnlitFragment = R"(
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
uniform vec4 _Color;
#define MAIN_COLOR_UNIFORM _Color
#define MAIN_FLOAT_UNIFORM 0.0
MAIN_VALUES
out vec4 fragColor;
void main() { fragColor = MAIN_COLOR * vColor; }
)";

// A tile's face: the background colour with a rounded inner border whose strength is the mask opacity.
const char* kTileFragment = R"(
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
uniform vec4 _Background;
uniform float _MaskOpacity;
#define MAIN_COLOR_UNIFORM _Background
#define MAIN_FLOAT_UNIFORM _MaskOpacity
MAIN_VALUES
out vec4 fragColor;
void main() {
    vec2 q = abs(vUv - 0.5) - vec2(0.36);
    float outside = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - 0.06;
    float border = smoothstep(-0.015, 0.015, outside);
    vec4 background = MAIN_COLOR;
    vec3 base = background.rgb * vColor.rgb;
    vec3 rim = mix(base * 0.55, vec3(1.0), 0.35);
    vec3 albedo = mix(base, rim, border * clamp(MAIN_FLOAT, 0.0, 1.0));
    fragColor = vec4(Shade(albedo, vNormal, vWorld, 0.35), background.a);
}
)";

const char* kOverlayFragment = R"(
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
uniform vec4 _Tint;
uniform float _GlobalOpacity;
out vec4 fragColor;
void main() { fragColor = vec4(_Tint.rgb, _Tint.a * clamp(_GlobalOpacity, 0.0, 1.0)); }
)";

// Positions, texture coordinates and colours already in the space uViewProjection maps: world-space lines and
// particles, and screen-space quads (sprites, blits, fades, the border).
const char* kDynamicVertex = R"(
in vec3 aPosition;
in vec2 aUv;
in vec4 aColor;
uniform mat4 uViewProjection;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

const char* kLineFragment = R"(
in vec2 vUv;
in vec4 vColor;
uniform vec4 _Color;
uniform vec4 _OutlineColor;
uniform float _OutlineWidth;
out vec4 fragColor;
void main() {
    float across = abs(vUv.y * 2.0 - 1.0);
    vec4 c = vColor * _Color;
    float outline = clamp(_OutlineWidth, 0.0, 1.0);
    if (outline <= 0.0) {
        // Soft edges across the ribbon.
        fragColor = vec4(c.rgb, c.a * (1.0 - smoothstep(0.75, 1.0, across)));
        return;
    }
    // An outlined ribbon: a dark band at each edge, its inner and outer borders smoothed over about a pixel.
    float pixel = max(fwidth(across), 1e-4);
    float inBand = smoothstep(1.0 - outline - pixel, 1.0 - outline + pixel, across);
    float edge = 1.0 - smoothstep(1.0 - pixel, 1.0, across);
    vec3 rgb = mix(c.rgb, _OutlineColor.rgb, inBand * _OutlineColor.a);
    fragColor = vec4(rgb, c.a * edge);
}
)";

const char* kParticleFragment = R"(
in vec2 vUv;
in vec4 vColor;
uniform vec4 _Color;
out vec4 fragColor;
void main() {
    float d = length(vUv * 2.0 - 1.0);
    float a = 1.0 - smoothstep(0.55, 1.0, d);
    vec4 c = vColor * _Color;
    fragColor = vec4(c.rgb, c.a * a);
}
)";

const char* kSpriteFragment = R"(
in vec2 vUv;
in vec4 vColor;
uniform sampler2D _MainTex;
uniform int uAlphaFromRed;
out vec4 fragColor;
void main() {
    vec4 t = texture(_MainTex, vUv);
    if (uAlphaFromRed != 0) t = vec4(1.0, 1.0, 1.0, t.r);
    fragColor = t * vColor;
}
)";


const char* kBlitFragment = R"(
in vec2 vUv;
in vec4 vColor;
uniform sampler2D _MainTex;
out vec4 fragColor;
void main() { fragColor = texture(_MainTex, vUv); }
)";

// Straight-alpha "cover over picture": at progress 1 the cover colour replaces the picture.
const char* kFadeFragment = R"(
in vec2 vUv;
in vec4 vColor;
uniform sampler2D _MainTex;
uniform vec4 _Color;
uniform float _Progress;
out vec4 fragColor;
void main() {
    vec4 src = texture(_MainTex, vUv);
    float p = clamp(_Progress, 0.0, 1.0);
    float coverAlpha = _Color.a * vColor.a * p;
    float outAlpha = coverAlpha + src.a * (1.0 - coverAlpha);
    vec3 rgb = outAlpha > 0.0 ? (_Color.rgb * coverAlpha + src.rgb * src.a * (1.0 - coverAlpha)) / outAlpha : vec3(0.0);
    fragColor = vec4(rgb, outAlpha);
}
)";

// An interface image as a closing cover. The distance from the centre is measured in half-diagonals of the screen,
// so the clear circle is round on any aspect and just clears the corners at progress 0; at progress 1 its radius
// (soft edge included) has gone below zero and every pixel is covered.
const char* kInterfaceFadeFragment = R"(
in vec2 vUv;
in vec4 vColor;
uniform vec4 _Color;
uniform float _Progress;
uniform vec2 _ScreenSize;
out vec4 fragColor;
const float kSoftness = 0.2;
void main() {
    float p = clamp(_Progress, 0.0, 1.0);
    vec2 size = max(_ScreenSize, vec2(1.0));
    float r = length((vUv - 0.5) * size) / (0.5 * length(size));
    float clearRadius = (1.0 + kSoftness) * (1.0 - p);
    float cover = smoothstep(clearRadius - kSoftness, clearRadius, r);
    vec4 c = vColor * _Color;
    fragColor = vec4(c.rgb, c.a * cover);
}
)";

// A pulsing band of the tint round the picture's edges, with a wider, fainter blurred band inside it.
// Widths are fractions of the screen height. Global opacity 0 returns the picture untouched.
const char* kWarningBorderFragment = R"(
in vec2 vUv;
in vec4 vColor;
uniform sampler2D _MainTex;
uniform vec2 _ScreenSize;
uniform float _Time;
uniform vec4 _Tint;
uniform float _Width;
uniform float _Timescale;
uniform float _GlobalOpacity;
uniform float _MinOpacity;
uniform float _MaxOpacity;
uniform float _BlurWidth;
uniform float _BlurOpacity;
out vec4 fragColor;
void main() {
    vec4 src = texture(_MainTex, vUv);
    vec2 px = min(vUv, 1.0 - vUv) * _ScreenSize;
    float d = min(px.x, px.y) / max(_ScreenSize.y, 1.0);
    float band = 1.0 - smoothstep(_Width * 0.6, _Width, d);
    float blur = (1.0 - smoothstep(_Width, _Width + max(_BlurWidth, 0.0001), d)) * _BlurOpacity;
    float pulse = mix(_MinOpacity, _MaxOpacity, 0.5 + 0.5 * sin(_Time * _Timescale * 6.2831853));
    float a = clamp(max(band, blur) * pulse * _GlobalOpacity * _Tint.a, 0.0, 1.0);
    fragColor = _GlobalOpacity > 0.0 ? vec4(mix(src.rgb, _Tint.rgb, a), src.a) : src;
}
)";

std::string WithMainValues(std::string fragment) {
    const size_t at = fragment.find("MAIN_VALUES");
    if (at != std::string::npos) fragment.replace(at, 11, kMainValues);
    return fragment;
}
std::string Lit(const char* fragment) { return WithMainValues(std::string(kLighting) + fragment); }
std::string Plain(const char* fragment) { return WithMainValues(fragment); }

}  // namespace

const std::vector<ShaderSource>& BuiltinShaderSources() {
    static const std::vector<ShaderSource> sources = {
        {Shaders::kLit, kMeshVertex, Lit(kLitFragment), {{"_Color", {1, 1, 1, 1}}, {"_Glossiness", {0.4f, 0, 0, 0}}}},
        {Shaders::kUnlit, kMeshVertex, Plain(kUnlitFragment), {{"_Color", {1, 1, 1, 1}}}},
        {Shaders::kTile, kMeshVertex, Lit(kTileFragment), {{"_Background", {1, 1, 1, 1}}, {"_MaskOpacity", {1, 0, 0, 0}}}},
        {Shaders::kOverlay, kMeshVertex, kOverlayFragment, {{"_Tint", {1, 1, 1, 1}}, {"_GlobalOpacity", {0, 0, 0, 0}}}},
        {Shaders::kLine, kDynamicVertex, kLineFragment,
         {{"_Color", {1, 1, 1, 1}}, {"_OutlineColor", {0, 0, 0, 1}}, {"_OutlineWidth", {0, 0, 0, 0}}}},
        {Shaders::kParticle, kDynamicVertex, kParticleFragment, {{"_Color", {1, 1, 1, 1}}}},
        {Shaders::kSprite, kDynamicVertex, kSpriteFragment, {}},
        {Shaders::kBlit, kDynamicVertex, kBlitFragment, {}},
        {Shaders::kFade, kDynamicVertex, kFadeFragment, {{"_Color", {0, 0, 0, 1}}, {"_Progress", {0, 0, 0, 0}}}},
        {Shaders::kInterfaceFade, kDynamicVertex, kInterfaceFadeFragment,
         {{"_Color", {0, 0, 0, 1}}, {"_Progress", {0, 0, 0, 0}}}},
        {Shaders::kWarningBorder, kDynamicVertex, kWarningBorderFragment,
         {{"_Tint", {1, 0, 0, 1}}, {"_Width", {0.04f, 0, 0, 0}}, {"_Timescale", {1, 0, 0, 0}},
          {"_GlobalOpacity", {0, 0, 0, 0}}, {"_MinOpacity", {0.4f, 0, 0, 0}}, {"_MaxOpacity", {1, 0, 0, 0}},
          {"_BlurWidth", {0.06f, 0, 0, 0}}, {"_BlurOpacity", {0.5f, 0, 0, 0}}}},
    };
    return sources;
}

const std::vector<InstancedShader>& InstancedShaders() {
    static const std::vector<InstancedShader> table = {
        {Shaders::kLit, "_Color", "_Glossiness"},
        {Shaders::kUnlit, "_Color", ""},
        {Shaders::kTile, "_Background", "_MaskOpacity"},
    };
    return table;
}

ShaderSource InstancedVariant(const ShaderSource& source) {
    ShaderSource v = source;
    v.name = source.name + kInstancedSuffix;
    v.vertex = "#define INSTANCED 1\n" + source.vertex;
    v.fragment = "#define INSTANCED 1\n" + source.fragment;
    return v;
}

}  // namespace engine::gl
