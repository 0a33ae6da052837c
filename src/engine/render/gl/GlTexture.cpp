/*
 * Uploads CPU pixels into a GL texture and binds it for drawing. Upload creates the texture on
 * first use and sets its size, format and sampling; UpdateRegion then relies on that stored format
 * to replace part of it. Both leave the texture bound on whichever unit is active.
 */
#include "engine/render/gl/GlTexture.h"

#include <algorithm>
#include <vector>

namespace engine::gl {

namespace {
GLenum Internal(TextureFormat f) { return f == TextureFormat::RGBA8 ? GL_RGBA8 : GL_R8; }
GLenum External(TextureFormat f) { return f == TextureFormat::RGBA8 ? GL_RGBA : GL_RED; }
size_t BytesPerPixel(TextureFormat f) { return f == TextureFormat::RGBA8 ? 4 : 1; }
}  // namespace

bool Texture2D::Upload(int width, int height, TextureFormat format, const uint8_t* pixels, std::string& error,
                       TextureFilter filter, bool flipRows) {
    // Both checks run before any state changes, so a refused upload keeps the previous picture and
    // size.
    if (width <= 0 || height <= 0) {
        error = "texture upload: size " + std::to_string(width) + " x " + std::to_string(height) + " is not positive";
        return false;
    }
    if (!pixels) {
        error = "texture upload: no pixel data";
        return false;
    }
    // Declared outside the branch because `pixels` may point into it until glTexImage2D has copied
    // the data.
    std::vector<uint8_t> flipped;
    const size_t row = static_cast<size_t>(width) * BytesPerPixel(format);
    if (flipRows) {
        // Rows are copied in reverse order: with height 3, output row 0 comes from input row 2.
        // The input must be tightly packed, without padding between rows.
        flipped.resize(row * static_cast<size_t>(height));
        for (int y = 0; y < height; ++y)
            std::copy_n(pixels + static_cast<size_t>(height - 1 - y) * row, row, flipped.data() + static_cast<size_t>(y) * row);
        pixels = flipped.data();
    }
    // Later uploads reuse the same GL name, so an id taken earlier stays valid.
    if (!texture_) {
        GLuint id = 0;
        glGenTextures(1, &id);
        texture_.Reset(id);
    }
    glBindTexture(GL_TEXTURE_2D, texture_.get());
    // GL assumes rows aligned to 4 bytes by default. An R8 picture 5 pixels wide would then be
    // read with 8 bytes a row and come out skewed.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(Internal(format)), width, height, 0, External(format),
                 GL_UNSIGNED_BYTE, pixels);
    const GLint f = filter == TextureFilter::Linear ? GL_LINEAR : GL_NEAREST;
    // Only level 0 is uploaded. The default minifying filter wants mipmaps, without which the
    // texture would count as incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, f);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, f);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    width_ = width;
    height_ = height;
    format_ = format;
    return true;
}

// The rectangle must lie inside the uploaded size, and `pixels` must be tightly packed in the
// format of the last Upload.
void Texture2D::UpdateRegion(int x, int y, int width, int height, const uint8_t* pixels) {
    if (!texture_ || !pixels || width <= 0 || height <= 0) return;
    glBindTexture(GL_TEXTURE_2D, texture_.get());
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, width, height, External(format_), GL_UNSIGNED_BYTE, pixels);
}

void Texture2D::Bind(int unit) const {
    // The unit stays active afterwards, so a later Upload or UpdateRegion binds its texture there.
    // A sampler uniform takes the plain unit number, not the GL_TEXTURE0 value.
    glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(unit));
    glBindTexture(GL_TEXTURE_2D, texture_.get());
}

}  // namespace engine::gl
