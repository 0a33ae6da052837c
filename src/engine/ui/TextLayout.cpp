/*
 * Places the glyphs of styled runs inside a rectangle. Build flattens the runs into chars_ with
 * advances and kerning, cuts that list into lines, measures each with MeasureLine, and then sets
 * glyph quads from the top line down. Lines hold index ranges into chars_, so the list must not
 * change between breaking and placing. The y axis points up, and descents count as negative.
 */
#include "engine/ui/TextLayout.h"

#include <algorithm>

#include "engine/ui/UiSettings.h"

namespace engine {

// Malformed input yields U+FFFD and a step of one byte, so decoding picks up again at the next
// valid lead byte.
void DecodeUtf8(std::string_view s, std::vector<char32_t>& out) {
    out.clear();
    size_t i = 0;
    while (i < s.size()) {
        const auto b0 = static_cast<unsigned char>(s[i]);
        if (b0 < 0x80) {
            out.push_back(b0);
            ++i;
            continue;
        }
        // The lead byte's high bits tell how many continuation bytes follow: 0xC3 gives 1 and 0xE2
        // gives 2. A stray continuation byte gives 0 and fails.
        const size_t extra = (b0 >> 5) == 0x6 ? 1 : (b0 >> 4) == 0xE ? 2 : (b0 >> 3) == 0x1E ? 3 : 0;
        // Also rejects a sequence cut off by the end of the string, before the loop could read
        // past it.
        bool ok = extra > 0 && i + extra < s.size();
        // The mask keeps the payload bits of the lead byte. For C3 A9 it leaves 3, and the loop
        // makes (3 << 6) | 0x29 = 0xE9.
        char32_t cp = b0 & (0x3F >> extra);
        for (size_t k = 1; ok && k <= extra; ++k) {
            const auto b = static_cast<unsigned char>(s[i + k]);
            ok = (b & 0xC0) == 0x80;
            cp = (cp << 6) | (b & 0x3F);
        }
        if (!ok) {
            out.push_back(U'\uFFFD');
            ++i;
            continue;
        }
        out.push_back(cp);
        i += extra + 1;
    }
}

namespace {
// A text size spans ascent to descent: with ascent 40 and descent -8 the em is 48, so size 36
// scales by 0.75. The fallback keeps callers from dividing by zero.
float EmHeight(const FontAtlas& atlas, FontFace face) {
    const float h = atlas.ascent(face) - atlas.descent(face);
    return h > 0 ? h : static_cast<float>(ui_settings::kGlyphBakePixelHeight);
}
}  // namespace

void TextLayout::MeasureLine(Line& line, const FontAtlas& atlas, const TextStyle& fallbackStyle) const {
    line.width = 0;
    line.ascent = line.descent = line.gap = 0;
    float pen = 0;
    float inkEnd = 0;
    for (size_t i = line.begin; i < line.end; ++i) {
        const Char& c = chars_[i];
        // The first character's kerning belongs to a neighbour on the previous line, so it is left
        // out here, as in breaking and placing.
        if (i > line.begin) pen += c.kernBefore;
        pen += c.advance;
        // The width ends at the last visible character, so trailing spaces do not shift centred or
        // right-aligned text.
        if (c.cp != U' ' && c.cp != U'\t') inkEnd = pen;
        line.ascent = std::max(line.ascent, atlas.ascent(c.face) * c.scale);
        line.descent = std::min(line.descent, atlas.descent(c.face) * c.scale);
        line.gap = std::max(line.gap, atlas.lineGap(c.face) * c.scale);
    }
    line.width = inkEnd;
    if (line.begin == line.end) {  // an empty line still takes the height of its text
        const FontFace face = fallbackStyle.bold ? FontFace::Bold : FontFace::Regular;
        const float s = fallbackStyle.size / EmHeight(atlas, face);
        line.ascent = atlas.ascent(face) * s;
        line.descent = atlas.descent(face) * s;
        line.gap = atlas.lineGap(face) * s;
    }
}

void TextLayout::Build(const std::vector<TextRun>& runs, const FontAtlas& atlas, const TextLayoutSettings& settings) {
    chars_.clear();
    lines_.clear();
    glyphs_.clear();
    size_ = {0, 0};
    bounds_ = {settings.rect.x, settings.rect.y, 0, 0};

    // Reused between calls to save allocations, with one buffer for each thread.
    static thread_local std::vector<char32_t> decoded;
    TextStyle lastStyle;
    for (const TextRun& run : runs) {
        lastStyle = run.style;
        const FontFace face = run.style.bold ? FontFace::Bold : FontFace::Regular;
        const float scale = run.style.size / EmHeight(atlas, face);
        DecodeUtf8(run.text, decoded);
        for (char32_t cp : decoded) {
            Char c{cp, nullptr, scale, 0, 0, face, run.style.color, run.style.size};
            if (cp != U'\n') {
                // A tab borrows the space glyph and advances four times as far. A character
                // without a glyph keeps a zero advance and is not drawn.
                c.glyph = atlas.Find(cp == U'\t' ? U' ' : cp, face);
                if (c.glyph) c.advance = c.glyph->advance * scale * (cp == U'\t' ? 4.0f : 1.0f);
                // Kerning needs two glyphs of the same face. A newline has no glyph, so pairs are
                // not kerned across it.
                if (!chars_.empty() && chars_.back().glyph && c.glyph && chars_.back().face == face)
                    c.kernBefore = atlas.Kerning(*chars_.back().glyph, *c.glyph, face) * scale;
            }
            chars_.push_back(c);
        }
    }
    if (chars_.empty()) return;

    // Break into lines.
    const bool wrap = settings.wordWrap && settings.rect.width > 0;
    enum class Break { Newline, Wrap, End };
    size_t begin = 0;
    // Each pass makes one line. After a final newline, begin equals the length, and one more pass
    // adds an empty line that counts towards the height.
    for (;;) {
        size_t end = chars_.size(), next = chars_.size();
        Break reason = Break::End;
        size_t lastSpace = SIZE_MAX;
        float pen = 0;
        for (size_t i = begin; i < chars_.size(); ++i) {
            const Char& c = chars_[i];
            if (c.cp == U'\n') {
                end = i;
                next = i + 1;
                reason = Break::Newline;
                break;
            }
            const float step = (i > begin ? c.kernBefore : 0) + c.advance;
            const bool isSpace = c.cp == U' ' || c.cp == U'\t';
            // Spaces may hang over the edge, and i > begin puts at least one character before a
            // break inside a word. With "aaa bbb", 10 units per character and width 50, the second
            // b of "bbb" would reach 60, so the line ends at the space.
            if (wrap && !isSpace && i > begin && pen + step > settings.rect.width) {
                // Break at the last space; a word wider than the rectangle breaks inside itself.
                end = lastSpace != SIZE_MAX ? lastSpace : i;
                next = end;
                reason = Break::Wrap;
                break;
            }
            if (isSpace) lastSpace = i;
            pen += step;
        }
        Line line{begin, end, 0, 0, 0, 0};
        MeasureLine(line, atlas, lastStyle);
        lines_.push_back(line);
        if (reason == Break::End) break;
        begin = next;
        if (reason == Break::Wrap) {
            // The spaces a line was wrapped at belong to neither line.
            while (begin < chars_.size() && (chars_[begin].cp == U' ' || chars_[begin].cp == U'\t')) ++begin;
            if (begin == chars_.size()) break;
        }
    }

    // Block size.
    float height = 0, width = 0;
    for (size_t l = 0; l < lines_.size(); ++l) {
        // The gap counts only between lines, so the last line adds none.
        height += lines_[l].ascent - lines_[l].descent + (l + 1 < lines_.size() ? lines_[l].gap : 0);
        width = std::max(width, lines_[l].width);
    }
    size_ = {width, height};

    const int a = static_cast<int>(settings.alignment);
    // The alignment number is read as a cell in rows of three, starting at the top left: 4 gives
    // 0.5 and 0.5, the centre, and 5 gives 1 and 0.5. Reordering the enum would break this.
    const float hFactor = static_cast<float>(a % 3) * 0.5f;
    const float vFactor = static_cast<float>(a / 3) * 0.5f;
    const Rect& r = settings.rect;
    // With height 100, text 40 high and a factor of 0.5, the top lies 30 below the upper edge.
    // Taller text makes the difference negative and overflows by the same rule.
    const float top = r.yMax() - (r.height - height) * vFactor;
    bounds_ = {r.xMin() + (r.width - width) * hFactor, top - height, width, height};

    float lineTop = top;
    for (const Line& line : lines_) {
        const float baseline = lineTop - line.ascent;
        float pen = r.xMin() + (r.width - line.width) * hFactor;
        for (size_t i = line.begin; i < line.end; ++i) {
            const Char& c = chars_[i];
            if (i > line.begin) pen += c.kernBefore;
            if (c.glyph && c.glyph->size.x > 0 && c.cp != U' ' && c.cp != U'\t') {
                PlacedGlyph g;
                g.quad = {pen + c.glyph->offset.x * c.scale, baseline + c.glyph->offset.y * c.scale,
                          c.glyph->size.x * c.scale, c.glyph->size.y * c.scale};
                g.uvMin = c.glyph->uvMin;
                g.uvMax = c.glyph->uvMax;
                g.color = c.color;
                g.face = c.face;
                g.size = c.size;
                glyphs_.push_back(g);
            }
            // The pen also moves past characters that draw nothing, which keeps the room for
            // spaces and tabs.
            pen += c.advance;
        }
        // Descent is negative, so adding it moves down. The step equals the ascent, descent and
        // gap summed for the block height above.
        lineTop = baseline + line.descent - line.gap;
    }
}

}  // namespace engine
