/*
 * Checks that two font faces are baked into one atlas with usable glyph metrics and kerning, and
 * that bad font files produce an error text instead of a crash. The first tests share the default
 * atlas, while the failure tests call Bake with paths of their own. Bake returns an atlas even
 * when a face fails, so callers learn of the failure from the error string and hasFace, and Find
 * returns null for the missing face.
 */
#include "engine/ui/FontAtlas.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

namespace engine {
namespace {

const FontAtlas& Font() { return FontAtlas::Default(); }

TEST(FontAtlas, BakesBothDejaVuFacesIntoOneAtlas) {
    const FontAtlas& atlas = Font();
    ASSERT_TRUE(atlas.hasFace(FontFace::Regular));
    ASSERT_TRUE(atlas.hasFace(FontFace::Bold));
    EXPECT_GT(atlas.width(), 0);
    // The atlas stores one element per pixel. Both sides are widened to size_t before multiplying,
    // so the product cannot overflow int.
    EXPECT_EQ(atlas.pixels().size(), static_cast<size_t>(atlas.width()) * static_cast<size_t>(atlas.height()));
    const Glyph* a = atlas.Find(U'A', FontFace::Regular);
    const Glyph* boldA = atlas.Find(U'A', FontFace::Bold);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(boldA, nullptr);
    EXPECT_GT(boldA->advance, a->advance) << "the bold face is wider";
}

TEST(FontAtlas, KernedPairsComeCloserAndPlainPairsKeepTheirAdvance) {
    const FontAtlas& atlas = Font();
    const struct {
        const char* pair;
        bool kerned;
    } cases[] = {{"AV", true}, {"To", true}, {"Te", true}, {"ll", false}, {"  ", false}};
    for (const auto& c : cases)
        for (FontFace face : {FontFace::Regular, FontFace::Bold}) {
            // The pairs are plain ASCII, so one char converts directly to one code point.
            const Glyph* left = atlas.Find(static_cast<char32_t>(c.pair[0]), face);
            const Glyph* right = atlas.Find(static_cast<char32_t>(c.pair[1]), face);
            // Both pointers are dereferenced in the next call, so a missing glyph has to stop the
            // test here.
            ASSERT_TRUE(left && right);
            const float kerning = atlas.Kerning(*left, *right, face);
            if (c.kerned)
                EXPECT_LT(kerning, 0) << c.pair;
            else
                EXPECT_EQ(kerning, 0) << c.pair;
        }
}

TEST(FontAtlas, ACodePointMissingFromTheFontDrawsAsAQuestionMark) {
    // Comparing pointers shows that the lookup returns the very glyph stored for the question
    // mark, not a copy of it.
    EXPECT_EQ(Font().Find(U'\U0001F600', FontFace::Regular), Font().Find(U'?', FontFace::Regular));
}

TEST(FontAtlas, AMissingFontFileIsReportedWithItsPath) {
    std::string error;
    // The bold path is a real one, so this checks partial failure: one bad face must not spoil the
    // other.
    auto atlas = FontAtlas::Bake("/nonexistent/Regular.ttf", FontAtlas::fontFiles().bold, error);
    EXPECT_NE(error.find("/nonexistent/Regular.ttf"), std::string::npos) << error;
    EXPECT_FALSE(atlas->hasFace(FontFace::Regular));
    EXPECT_NE(atlas->Find(U'a', FontFace::Bold), nullptr) << "the other face still works";
    // The question mark fallback needs a loaded face; without one the result is null.
    EXPECT_EQ(atlas->Find(U'a', FontFace::Regular), nullptr);
}

TEST(FontAtlas, ABrokenFontFileIsReportedAndNothingCrashes) {
    std::ifstream real(FontAtlas::fontFiles().regular, std::ios::binary);
    // The extra parentheses around the first argument keep this from being parsed as a function
    // declaration.
    std::string font((std::istreambuf_iterator<char>(real)), std::istreambuf_iterator<char>());
    // The file must be well over 2048 bytes, or the cut below would not shorten it.
    ASSERT_GT(font.size(), 4096u);
    struct Case {
        const char* what;
        std::string bytes;
        const char* reason;
    };
    // The shortened font keeps its genuine beginning, so it gets past the check that rejects the
    // text file and fails on data lying beyond the cut.
    const Case cases[] = {
        {"an empty file", "", "empty"},
        {"a text file", "hello, this is not a font at all", "not a TrueType font"},
        {"a font cut short", font.substr(0, 2048), "past the end"},
    };
    for (const Case& c : cases) {
        const std::string path = ::testing::TempDir() + "broken-font.ttf";
        // The temporary stream is destroyed at the end of this statement, which flushes and closes
        // the file before Bake reads it. Opening it also truncates what the previous case wrote to
        // the same path.
        std::ofstream(path, std::ios::binary) << c.bytes;
        std::string error;
        auto atlas = FontAtlas::Bake(path, path, error);
        EXPECT_NE(error.find(path), std::string::npos) << c.what << ": " << error;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.what << ": " << error;
        EXPECT_EQ(atlas->Find(U'a', FontFace::Regular), nullptr) << c.what;
    }
}

}  // namespace
}  // namespace engine
