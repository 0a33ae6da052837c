// The art cache keeps the glyph atlas and the sprites between runs. What it gives back must be what painting
// gives, and any damaged, foreign or stale entry must read as missing so that the picture is painted again.
#include "engine/ui/ArtCache.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

#include "engine/ui/FontAtlas.h"
#include "engine/ui/ProceduralSprites.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Gives each test an empty cache folder and points the process-wide ArtCache at it, so whatever a
// test finds there it has stored itself. Read and Write go round the cache to the raw files, which
// lets a test damage an entry behind its back.
class ArtCacheTest : public ::testing::Test {
protected:
    // The folder member has its value before this body runs. Clearing it first drops entries that
    // a run stopped halfway may have left, which would turn an expected miss into a hit.
    ArtCacheTest() {
        fs::remove_all(folder);
        ArtCache::SetFolder(folder);
    }
    // The cache lets go of the folder before it is deleted, as the setting is static and would
    // outlive the fixture.
    ~ArtCacheTest() override {
        ArtCache::SetFolder({});
        fs::remove_all(folder);
    }
    // Binary mode keeps the bytes as they are on disk. A file that cannot be opened reads as an
    // empty string.
    std::string Read(const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    // The temporary stream closes at the end of the statement, so the bytes are written out before
    // the next Load.
    void Write(const fs::path& path, const std::string& bytes) {
        std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
    }

    // One folder per test: the tests run in parallel processes.
    const fs::path folder = fs::path(::testing::TempDir()) /
                            (std::string("art-cache-") + ::testing::UnitTest::GetInstance()->current_test_info()->name());
};

// One way to spoil an entry: apply edits the file's bytes in place, and what names the case in a
// failure.
struct Damage {
    const char* what;
    std::function<void(std::string& file)> apply;
};

}  // namespace

TEST_F(ArtCacheTest, AnEntryReadsBackOnlyWhenWholeAndUnderItsKey) {
    const std::vector<uint8_t> bytes = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    ASSERT_TRUE(ArtCache::Store("entry", 42, bytes));
    // The counts are static and run on through the process, so the test compares differences: key
    // 42 is the one hit, key 43 and the unknown name are the two misses.
    const int hits = ArtCache::hits(), misses = ArtCache::misses();
    EXPECT_EQ(ArtCache::Load("entry", 42), bytes);
    EXPECT_EQ(ArtCache::Load("entry", 43), std::nullopt) << "another key is another build's picture";
    EXPECT_EQ(ArtCache::Load("missing", 42), std::nullopt);
    EXPECT_EQ(ArtCache::hits() - hits, 1) << "the start-up tells a run that read its pictures by these counts";
    EXPECT_EQ(ArtCache::misses() - misses, 2);

    const std::string intact = Read(folder / "entry.art");
    // The cases differ in what gives them away: some change the length, while the flipped bit and
    // the replaced first four bytes keep it, so a check of the size alone would let those through.
    const Damage damages[] = {
        {"an empty file", [](std::string& f) { f.clear(); }},
        {"the header cut short", [](std::string& f) { f.resize(10); }},
        {"the last byte lost", [](std::string& f) { f.pop_back(); }},
        {"a byte of the picture changed", [](std::string& f) { f.back() ^= 0x40; }},
        {"bytes after the end", [](std::string& f) { f += "extra"; }},
        {"a foreign file", [](std::string& f) { f.replace(0, 4, "PNG!"); }},
    };
    // Every case starts from a fresh copy of the intact file, so damages never add up.
    for (const Damage& damage : damages) {
        SCOPED_TRACE(damage.what);
        std::string file = intact;
        damage.apply(file);
        Write(folder / "entry.art", file);
        EXPECT_EQ(ArtCache::Load("entry", 42), std::nullopt);
    }
}

TEST_F(ArtCacheTest, WithoutAFolderNothingIsKept) {
    ArtCache::SetFolder({});
    EXPECT_FALSE(ArtCache::Store("entry", 1, {1, 2, 3}));
    EXPECT_EQ(ArtCache::Load("entry", 1), std::nullopt);
}

TEST_F(ArtCacheTest, ACachedGlyphAtlasIsTheBakedOneAndADamagedCacheIsBakedAgain) {
    std::string error;
    const FontFiles& fonts = FontAtlas::fontFiles();
    // Bake is the reference that the three BakeCached results below are held against.
    const auto baked = FontAtlas::Bake(fonts.regular, fonts.bold, error);
    ASSERT_TRUE(error.empty()) << error;
    auto expectSameAsBaked = [&](const FontAtlas& atlas) {
        EXPECT_EQ(atlas.width(), baked->width());
        EXPECT_EQ(atlas.height(), baked->height());
        // Compared inside EXPECT_TRUE so that a failure doesn't print every pixel.
        EXPECT_TRUE(atlas.pixels() == baked->pixels());
        for (FontFace face : {FontFace::Regular, FontFace::Bold})
            for (char32_t cp : {U'A', U'g', U' ', U'?', U'\u2192', U'\U0001F600'}) {
                const Glyph* a = atlas.Find(cp, face);
                const Glyph* b = baked->Find(cp, face);
                ASSERT_TRUE(a && b);
                EXPECT_EQ(a->uvMin, b->uvMin);
                EXPECT_EQ(a->uvMax, b->uvMax);
                EXPECT_EQ(a->offset, b->offset);
                EXPECT_EQ(a->size, b->size);
                EXPECT_EQ(a->advance, b->advance);
            }
        for (FontFace face : {FontFace::Regular, FontFace::Bold}) {
            EXPECT_EQ(atlas.ascent(face), baked->ascent(face));
            EXPECT_EQ(atlas.descent(face), baked->descent(face));
            EXPECT_EQ(atlas.lineGap(face), baked->lineGap(face));
            // Both atlases get the same two glyphs, so a difference comes from their own kerning.
            for (const char* pair : {"AV", "To", "ab"}) {
                const Glyph* left = atlas.Find(static_cast<char32_t>(pair[0]), face);
                const Glyph* right = atlas.Find(static_cast<char32_t>(pair[1]), face);
                ASSERT_TRUE(left && right);
                EXPECT_EQ(atlas.Kerning(*left, *right, face), baked->Kerning(*left, *right, face)) << pair;
            }
        }
    };

    expectSameAsBaked(*FontAtlas::BakeCached(fonts.regular, fonts.bold, error));  // stores
    ASSERT_TRUE(fs::exists(folder / "glyphs.art"));
    expectSameAsBaked(*FontAtlas::BakeCached(fonts.regular, fonts.bold, error));  // reads

    std::string file = Read(folder / "glyphs.art");
    // Flipping one bit always changes the byte and keeps the file's length.
    file[file.size() / 2] ^= 0x01;
    Write(folder / "glyphs.art", file);
    expectSameAsBaked(*FontAtlas::BakeCached(fonts.regular, fonts.bold, error));
    // Matching pixels alone would also pass if the atlas were baked but not stored.
    EXPECT_NE(Read(folder / "glyphs.art"), file) << "the damaged entry is written again";
}

TEST_F(ArtCacheTest, CachedSpritesAreThePaintedOnes) {
    const SpriteSet painted = ProceduralSprites::MakeSet();  // stores
    ASSERT_TRUE(fs::exists(folder / "sprites.art"));
    const SpriteSet read = ProceduralSprites::MakeSet();
    // A sprite added to SpriteSet is compared only once it is listed here.
    const SpriteRef SpriteSet::*slots[] = {&SpriteSet::roundedRect, &SpriteSet::circle,      &SpriteSet::pause,
                                           &SpriteSet::soundOn,     &SpriteSet::soundOff,    &SpriteSet::vibrationOn,
                                           &SpriteSet::vibrationOff, &SpriteSet::largeTextOff, &SpriteSet::handDrag,
                                           &SpriteSet::handTap,
                                           &SpriteSet::crown,       &SpriteSet::sadEmoji};
    for (const SpriteRef SpriteSet::*slot : slots) {
        const Sprite& a = *(painted.*slot);
        const Sprite& b = *(read.*slot);
        SCOPED_TRACE(a.name);
        EXPECT_EQ(b.name, a.name);
        EXPECT_EQ(b.width, a.width);
        EXPECT_EQ(b.height, a.height);
        EXPECT_EQ(b.border, a.border);
        EXPECT_TRUE(b.pixels == a.pixels);
        // Differing ids also show that the loop isn't comparing a sprite with itself.
        EXPECT_NE(b.id, a.id) << "a read sprite is a new sprite to the renderer";
    }
}

}  // namespace engine
