#pragma once
// Colours as the renderer and the interface use them: four floats in [0, 1] (straight alpha), and the
// 32-bit form (four bytes) that some scene data carries.
#include <cstdint>

#include "engine/math/Math.h"

namespace engine {

struct Color {
    float r = 1, g = 1, b = 1, a = 1;

    constexpr Color() = default;
    constexpr Color(float red, float green, float blue, float alpha = 1) : r(red), g(green), b(blue), a(alpha) {}

    Vector4 ToVector4() const { return {r, g, b, a}; }
    static Color FromVector4(Vector4 v) { return {v.x, v.y, v.z, v.w}; }
    constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
    friend constexpr bool operator==(const Color&, const Color&) = default;

    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
};

struct Color32 {
    uint8_t r = 255, g = 255, b = 255, a = 255;
    friend constexpr bool operator==(const Color32&, const Color32&) = default;
};

inline Color ToColor(Color32 c) { return {c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, c.a / 255.0f}; }
Color32 ToColor32(Color c);

}  // namespace engine
