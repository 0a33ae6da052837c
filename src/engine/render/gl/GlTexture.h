#pragma once
// A 2D texture uploaded from a CPU buffer: RGBA8 (4 bytes a pixel) or R8 (one byte: masks, SDF glyph atlases).
// Rows are given bottom row first, as GL expects; pass flipRows to give them top row first instead.
#include <cstdint>
#include <string>

#include "engine/render/gl/GlHandles.h"

namespace engine::gl {

enum class TextureFormat { RGBA8, R8 };
enum class TextureFilter { Nearest, Linear };

class Texture2D {
public:
    Texture2D() = default;
    // False with a reason when the size is not positive or the data is missing.
    bool Upload(int width, int height, TextureFormat format, const uint8_t* pixels, std::string& error,
                TextureFilter filter = TextureFilter::Linear, bool flipRows = false);
    // Replaces a sub-rectangle (same format, rows bottom first).
    void UpdateRegion(int x, int y, int width, int height, const uint8_t* pixels);
    void Bind(int unit) const;
    GLuint id() const { return texture_.get(); }
    int width() const { return width_; }
    int height() const { return height_; }
    TextureFormat format() const { return format_; }
    bool valid() const { return static_cast<bool>(texture_); }

private:
    Texture texture_;
    int width_ = 0;
    int height_ = 0;
    TextureFormat format_ = TextureFormat::RGBA8;
};

}  // namespace engine::gl
