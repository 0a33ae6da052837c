#pragma once
// Signed-distance glyphs of the game's font, regular and bold faces in one single-channel atlas, baked on the CPU
// from the TrueType files on first use. Distances let one bake draw sharp text at any size, with an outline.
// The bake keeps what text needs (metrics, glyphs, the kerning between the baked glyphs) and lets the font files go.
//
// Atlas value 0.5 (128) is the glyph's outline; each 1/255 step is spread / 128 pixels of the bake, so a value
// of 0 lies `kGlyphSdfPadding` bake pixels outside the outline.
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/math/Math.h"

namespace engine {

enum class FontFace : int { Regular = 0, Bold = 1 };

struct Glyph {
    // The quad relative to the pen on the baseline, in bake pixels (y up).
    Vector2 offset{0, 0};
    Vector2 size{0, 0};
    // Texture coordinates of the quad's bottom-left and top-right corners.
    Vector2 uvMin{0, 0}, uvMax{0, 0};
    float advance = 0;  // bake pixels
    int glyphIndex = 0;
};

// The TrueType files of the two faces, read through SDL_RWops (a path on disk, or a name in an Android package).
struct FontFiles {
    std::string regular;
    std::string bold;
};

class FontAtlas {
public:
    // Where Default() reads its faces from. The engine ships no fonts: the program says where its own are at
    // start-up, before the first text is laid out (the atlas is made once and later calls change nothing).
    static void SetFontFiles(FontFiles files);
    static const FontFiles& fontFiles();

    // The atlas of the faces of fontFiles(), made on the first call: read from the art cache when it holds this
    // build's bake of these fonts, else baked and stored there. A face that cannot be read is reported once in
    // the log (file and reason); its glyphs are then empty, and text with it draws nothing.
    static const FontAtlas& Default();
    // Bakes from the given files; `outError` names the file and the reason when a face fails.
    static std::unique_ptr<FontAtlas> Bake(const std::string& regularPath, const std::string& boldPath,
                                           std::string& outError);
    // As Bake, through the art cache: read when it holds this build's bake of these fonts, else baked and stored.
    static std::unique_ptr<FontAtlas> BakeCached(const std::string& regularPath, const std::string& boldPath,
                                                 std::string& outError) {
        return Build(regularPath, boldPath, outError, true);
    }
    ~FontAtlas();
    FontAtlas(const FontAtlas&) = delete;
    FontAtlas& operator=(const FontAtlas&) = delete;

    bool hasFace(FontFace face) const;
    // The glyph of a code point; a missing code point draws as '?'; null when the face failed to load.
    const Glyph* Find(char32_t codepoint, FontFace face) const;
    // Extra advance between two glyphs (bake pixels), usually negative.
    float Kerning(const Glyph& left, const Glyph& right, FontFace face) const;

    // Vertical metrics in bake pixels: ascent above the baseline, descent below (negative), gap between lines.
    float ascent(FontFace face) const;
    float descent(FontFace face) const;
    float lineGap(FontFace face) const;

    int width() const { return width_; }
    int height() const { return height_; }
    // Row 0 first, as GL takes it; one byte per texel.
    const std::vector<uint8_t>& pixels() const { return pixels_; }
    // Never reused: the renderer keys its texture on it.
    uint64_t id() const { return id_; }

private:
    FontAtlas() = default;
    struct Face;
    static std::unique_ptr<FontAtlas> Build(const std::string& regularPath, const std::string& boldPath,
                                            std::string& outError, bool cached);
    void BakeFaces(const std::string* paths[2], std::string& outError);
    std::vector<uint8_t> Save() const;
    bool Load(const std::vector<uint8_t>& bytes);
    const Face* FaceOrRegular(FontFace face) const;
    std::unique_ptr<Face> faces_[2];
    int width_ = 0, height_ = 0;
    std::vector<uint8_t> pixels_;
    uint64_t id_ = 0;
};

}  // namespace engine
