/*
 * Lays out text in the default font and checks line counts, block size, glyph places and colours,
 * then decodes UTF-8 on its own. Text passes through ParseRichText into runs, and
 * TextLayout::Build places those runs within the settings' rectangle. Most checks compare one
 * layout with another rather than with fixed widths, so they don't depend on the exact measures of
 * the font. y grows upwards.
 */
#include "engine/ui/TextLayout.h"

#include <gtest/gtest.h>


namespace engine {
namespace {

const FontAtlas& Font() { return FontAtlas::Default(); }

// The runs are gone when this returns, so the layout has to hold by itself whatever the tests read
// from it. With default settings the text isn't wrapped.
TextLayout LayOut(std::string_view text, TextLayoutSettings settings = {}, float size = 36) {
    std::vector<TextRun> runs;
    ParseRichText(text, {Color::White(), size, false}, runs);
    TextLayout layout;
    layout.Build(runs, Font(), settings);
    return layout;
}

TEST(TextLayout, TheWidthGrowsWithTheText) {
    float previous = 0;
    for (const char* text : {"1", "12", "123", "1234", "12345 st"}) {
        const float width = LayOut(text).size().x;
        EXPECT_GT(width, previous) << text;
        previous = width;
    }
}

TEST(TextLayout, SizesScaleTheLayoutInProportion) {
    const Vector2 small = LayOut("Tileleap", {}, 20).size();
    const Vector2 big = LayOut("Tileleap", {}, 40).size();
    EXPECT_NEAR(big.x, small.x * 2, 0.01f);
    EXPECT_NEAR(big.y, small.y * 2, 0.01f);
    EXPECT_NEAR(small.y, 20, 0.01f) << "one line is as tall as the font size";
}

TEST(TextLayout, BoldTextIsWider) {
    EXPECT_GT(LayOut("<b>Tileleap</b>").size().x, LayOut("Tileleap").size().x);
}

// A space moves the next glyph along but makes no quad, so "a b" has two glyphs.
TEST(TextLayout, SpacesDrawNothingAndTrailingSpacesDoNotCountInTheWidth) {
    EXPECT_EQ(LayOut("a b").glyphs().size(), 2u);
    EXPECT_FLOAT_EQ(LayOut("ab   ").size().x, LayOut("ab").size().x);
}

TEST(TextLayout, LineBreaksStackLinesDownwards) {
    const TextLayout one = LayOut("ab");
    const TextLayout two = LayOut("ab\ncd");
    EXPECT_EQ(two.lineCount(), 2);
    EXPECT_GT(two.size().y, one.size().y * 1.9f);
    ASSERT_EQ(two.glyphs().size(), 4u);
    // The line break makes no glyph either, so glyph 2 is the "c" that starts the second line.
    EXPECT_LT(two.glyphs()[2].quad.y, two.glyphs()[0].quad.y) << "the second line is below the first";
    EXPECT_EQ(LayOut("ab\n").lineCount(), 2) << "a final line break opens an empty line";
}

TEST(TextLayout, WordWrapBreaksAtSpacesWithinTheWidth) {
    const float wordWidth = LayOut("tile").size().x;
    TextLayoutSettings settings;
    // One and a half words of width hold one "tile" but not two, so each word gets its own line.
    settings.rect = {0, 0, wordWidth * 1.5f, 200};
    settings.wordWrap = true;
    const TextLayout wrapped = LayOut("tile tile tile", settings);
    EXPECT_EQ(wrapped.lineCount(), 3);
    EXPECT_LE(wrapped.size().x, settings.rect.width);
    settings.wordWrap = false;
    EXPECT_EQ(LayOut("tile tile tile", settings).lineCount(), 1);
}

TEST(TextLayout, AWordWiderThanTheRectangleBreaksInsideItself) {
    TextLayoutSettings settings;
    // Room for two letters and one unit to spare, against rounding. The six letters then fall into
    // three lines, and the glyph count shows that none is lost at a break.
    settings.rect = {0, 0, LayOut("ab").size().x + 1, 200};
    settings.wordWrap = true;
    const TextLayout wrapped = LayOut("abcdef", settings);
    EXPECT_EQ(wrapped.lineCount(), 3);
    EXPECT_EQ(wrapped.glyphs().size(), 6u);
}

// The free space is the rectangle less the text block, and the fraction says how much of it lies
// left of or below the block. For a block 40 wide, Center puts the left edge at 100 + (400 - 40) *
// 0.5 = 280. Top has a bottom fraction of 1 because y grows upwards.
TEST(TextLayout, AlignmentPlacesTheTextInsideTheRectangle) {
    const Rect r{100, 200, 400, 100};
    struct Case {
        TextAlignment alignment;
        float expectedLeft;    // of the text block, as a fraction of the free width
        float expectedBottom;  // as a fraction of the free height
    };
    const Case cases[] = {
        {TextAlignment::TopLeft, 0, 1},    {TextAlignment::Top, 0.5f, 1},    {TextAlignment::TopRight, 1, 1},
        {TextAlignment::Left, 0, 0.5f},    {TextAlignment::Center, 0.5f, 0.5f}, {TextAlignment::Right, 1, 0.5f},
        {TextAlignment::BottomLeft, 0, 0}, {TextAlignment::Bottom, 0.5f, 0}, {TextAlignment::BottomRight, 1, 0},
    };
    for (const Case& c : cases) {
        const TextLayout layout = LayOut("42", {r, c.alignment, false});
        const Rect b = layout.bounds();
        EXPECT_NEAR(b.x, r.x + (r.width - b.width) * c.expectedLeft, 0.01f) << static_cast<int>(c.alignment);
        EXPECT_NEAR(b.y, r.y + (r.height - b.height) * c.expectedBottom, 0.01f) << static_cast<int>(c.alignment);
        // Tests the centres, since a glyph's quad may reach a little past the text bounds.
        for (const PlacedGlyph& g : layout.glyphs()) {
            EXPECT_GE(g.quad.center().x, b.xMin());
            EXPECT_LE(g.quad.center().x, b.xMax());
        }
    }
}

TEST(TextLayout, APointLabelIsCentredOnItsPoint) {
    // Wrapping is on but the rectangle has no width. That must count as no limit, or the text
    // would break after each letter.
    const TextLayout layout = LayOut("-2", {{5, 7, 0, 0}, TextAlignment::Center, true});
    EXPECT_NEAR(layout.bounds().center().x, 5, 0.01f);
    EXPECT_NEAR(layout.bounds().center().y, 7, 0.01f);
    EXPECT_EQ(layout.lineCount(), 1) << "no wrap without a width";
}

TEST(TextLayout, RunColoursReachTheirGlyphs) {
    const TextLayout layout = LayOut("a<color=#ff0000>b</color>");
    ASSERT_EQ(layout.glyphs().size(), 2u);
    EXPECT_EQ(layout.glyphs()[0].color, Color::White());
    EXPECT_EQ(layout.glyphs()[1].color, (Color{1, 0, 0, 1}));
}

// Unlike "ab\n", whose final break opens an empty second line, no text at all gives no line.
TEST(TextLayout, EmptyTextHasNoLinesAndNoSize) {
    const TextLayout layout = LayOut("");
    EXPECT_EQ(layout.lineCount(), 0);
    EXPECT_EQ(layout.size(), (Vector2{0, 0}));
}

// A good sequence joins the payload bits of its bytes: C3 A9 gives (3 << 6) | 0x29 = 0xE9. In a
// broken one each bad byte becomes its own U+FFFD, and decoding goes on at the next byte, so the
// "x" after E2 82 survives.
TEST(Utf8, DecodesMultiByteSequencesAndReplacesBrokenOnes) {
    struct Case {
        std::string text;
        std::u32string expected;
    };
    const Case cases[] = {
        {"ab", U"ab"},
        {"\xC3\xA9", U"\u00E9"},
        {"\xE2\x82\xAC", U"\u20AC"},
        {"\xF0\x9F\x98\x80", U"\U0001F600"},
        {"\xC3", U"\uFFFD"},
        {"\xE2\x82x", U"\uFFFD\uFFFDx"},
        {"\xFF!", U"\uFFFD!"},
    };
    // Shared by all cases, so DecodeUtf8 has to clear what the last one left.
    std::vector<char32_t> out;
    for (const Case& c : cases) {
        DecodeUtf8(c.text, out);
        EXPECT_EQ(std::u32string(out.begin(), out.end()), c.expected) << c.text;
    }
}

}  // namespace
}  // namespace engine
