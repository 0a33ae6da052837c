#pragma once
// A picture for interface images: RGBA8 pixels (straight alpha, bottom row first, as GL reads them) on the CPU.
// The renderer uploads a sprite once and keys its texture on `id`, which is never reused within a run.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Math.h"

namespace engine {

struct Sprite {
    std::string name;
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;  // width * height * 4 bytes
    // Nine-slice border in pixels (left, bottom, right, top): these edges keep their size when the image stretches.
    Vector4 border{0, 0, 0, 0};
    uint64_t id = 0;

    Vector2 size() const { return {static_cast<float>(width), static_cast<float>(height)}; }
    // Pixels for every texel: a sprite built by hand with a short buffer is never read past its end.
    bool valid() const {
        return width > 0 && height > 0 && pixels.size() == static_cast<size_t>(width) * static_cast<size_t>(height) * 4;
    }
    bool hasBorder() const { return border.x > 0 || border.y > 0 || border.z > 0 || border.w > 0; }
    // Pixel (x, y) with y counted from the bottom row; four bytes.
    const uint8_t* PixelAt(int x, int y) const { return pixels.data() + (static_cast<size_t>(y) * width + x) * 4; }
};

using SpriteRef = std::shared_ptr<const Sprite>;

// A sprite with a fresh id and cleared pixels of the given size.
std::shared_ptr<Sprite> MakeSprite(std::string name, int width, int height);

}  // namespace engine
