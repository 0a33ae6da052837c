#pragma once
// The interface's one shader: flat colour, tinted sprite, or signed-distance text with an outline, chosen per
// vertex (GLSL 330 core bodies that stay valid GLSL ES 300).
namespace engine::ui_shader {

inline constexpr const char* kName = "UI";

inline constexpr const char* kVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
layout(location = 4) in vec4 aOutline;
layout(location = 5) in vec4 aParams;
uniform mat4 uViewProjection;
out vec2 vUv;
out vec4 vColor;
out vec4 vOutline;
out vec4 vParams;
void main() {
    vUv = aUv;
    vColor = aColor;
    vOutline = aOutline;
    vParams = aParams;
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

// Text: the atlas holds 0.5 on the glyph outline; the outline band reaches `outline width` of the way from there
// to the edge of the distance spread. fwidth keeps the edge one screen pixel soft at any size.
inline constexpr const char* kFragment = R"(
uniform sampler2D uSprite;
uniform sampler2D uFont;
in vec2 vUv;
in vec4 vColor;
in vec4 vOutline;
in vec4 vParams;
out vec4 fragColor;
void main() {
    int kind = int(vParams.x + 0.5);
    vec4 c;
    if (kind == 0) {
        c = vColor;
    } else if (kind == 1) {
        c = texture(uSprite, vUv) * vColor;
    } else {
        float d = texture(uFont, vUv).r;
        float soft = max(fwidth(d) * 0.7, 0.002);
        float face = smoothstep(0.5 - soft, 0.5 + soft, d);
        float edge = 0.5 - clamp(vParams.y, 0.0, 1.0) * 0.5;
        if (vParams.y > 0.0) {
            float outer = smoothstep(edge - soft, edge + soft, d);
            c = vec4(mix(vOutline.rgb, vColor.rgb, face), mix(vOutline.a * outer, vColor.a, face));
        } else {
            c = vec4(vColor.rgb, vColor.a * face);
        }
    }
    if (c.a < 0.002) discard;
    fragColor = c;
}
)";

}  // namespace engine::ui_shader
