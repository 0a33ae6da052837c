#pragma once
// Places the glyphs of styled text runs in a rectangle: line breaks at '\n', optional word wrap at the
// rectangle's width, and one of nine alignments. Units are the label's (canvas units, or world units for labels
// in the 3D scene); a run's style size is the height from the font's descender to its ascender.
// Arrays are kept between builds, so laying out the same text again allocates nothing.
#include <vector>

#include "engine/ui/FontAtlas.h"
#include "engine/ui/Rect.h"
#include "engine/ui/RichText.h"

namespace engine {

enum class TextAlignment { TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight };

struct PlacedGlyph {
    Rect quad;                  // includes the distance-field margin around the ink
    Vector2 uvMin, uvMax;       // atlas coordinates of the quad's bottom-left and top-right corners
    Color color;
    FontFace face = FontFace::Regular;
    float size = 0;             // the run's size, for the renderer's edge softness
};

struct TextLayoutSettings {
    // With a zero width (a label placed at a point) the text is aligned around the rectangle's corner point.
    Rect rect;
    TextAlignment alignment = TextAlignment::Center;
    bool wordWrap = false;  // wraps at rect.width when it is positive
};

class TextLayout {
public:
    void Build(const std::vector<TextRun>& runs, const FontAtlas& atlas, const TextLayoutSettings& settings);

    const std::vector<PlacedGlyph>& glyphs() const { return glyphs_; }
    // Width of the widest line (trailing spaces excluded) and the height of all lines.
    Vector2 size() const { return size_; }
    int lineCount() const { return static_cast<int>(lines_.size()); }
    // The rectangle the text's lines fill, in the same units as the settings' rectangle.
    Rect bounds() const { return bounds_; }

private:
    struct Char {
        char32_t cp;
        const Glyph* glyph;  // null for line breaks and for a face that failed to load
        float scale;         // label units per bake pixel
        float advance;       // label units
        float kernBefore;    // label units, applied when the previous character is on the same line
        FontFace face;
        Color color;
        float size;
    };
    struct Line {
        size_t begin, end;  // characters [begin, end), the break character excluded
        float width, ascent, descent, gap;
    };
    void MeasureLine(Line& line, const FontAtlas& atlas, const TextStyle& fallbackStyle) const;

    std::vector<Char> chars_;
    std::vector<Line> lines_;
    std::vector<PlacedGlyph> glyphs_;
    Vector2 size_{0, 0};
    Rect bounds_{};
};

// Decodes UTF-8; a malformed sequence becomes U+FFFD (drawn as '?').
void DecodeUtf8(std::string_view text, std::vector<char32_t>& out);

}  // namespace engine
