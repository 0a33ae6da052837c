#include "engine/ui/FontAtlas.h"

#include <stb/stb_truetype.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <optional>

#include "engine/io/FileBytes.h"
#include "engine/log/Log.h"
#include "engine/ui/ArtCache.h"
#include "engine/ui/UiSettings.h"

namespace engine {

struct FontAtlas::Face {
    float ascent = 0, descent = 0, lineGap = 0;  // bake pixels
    std::unordered_map<char32_t, Glyph> glyphs;
    const Glyph* fallback = nullptr;
    // Extra advance between two baked glyphs (bake pixels), keyed by their glyph indices; pairs without are 0.
    std::unordered_map<uint32_t, float> kerning;
    static uint32_t PairKey(int left, int right) {
        return (static_cast<uint32_t>(left) << 16) | (static_cast<uint32_t>(right) & 0xFFFFu);
    }
    void FindFallback() {
        auto q = glyphs.find(U'?');
        fallback = q != glyphs.end() ? &q->second : nullptr;
    }
};

namespace {

// Printable ASCII and a few signs the interface uses; the bake is the bulk of the start-up cost.
std::vector<char32_t> CodepointsToBake() {
    std::vector<char32_t> cps;
    for (char32_t c = 32; c < 127; ++c) cps.push_back(c);
    for (char32_t c : {U'\u00A9', U'\u00B0', U'\u00D7', U'\u00E9', U'\u2022', U'\u2026', U'\u2013', U'\u2014', U'\u2018', U'\u2019', U'\u201C', U'\u201D',
                       U'\u20AC', U'\u2190', U'\u2191', U'\u2192', U'\u2193', U'\u2605', U'\u2713', U'\u2715'})
        cps.push_back(c);
    return cps;
}

constexpr size_t kMaxFontFileBytes = 32u << 20;

bool ReadFont(const std::string& path, std::string& out, std::string& error) {
    io::FileBytes file = io::ReadFileBytes(path, kMaxFontFileBytes);
    if (!file.ok()) {
        error = path + ": cannot read the font file: " + file.reason;
        return false;
    }
    if (file.bytes.empty()) {
        error = path + ": the font file is empty";
        return false;
    }
    out = std::move(file.bytes);
    return true;
}

uint32_t Byte(const std::string& d, size_t at) { return static_cast<uint8_t>(d[at]); }

uint32_t ReadU32(const std::string& d, size_t at) {
    return (Byte(d, at) << 24) | (Byte(d, at + 1) << 16) | (Byte(d, at + 2) << 8) | Byte(d, at + 3);
}

// stb_truetype trusts its input, so the table directory is checked first: a truncated or foreign file must give
// a message, not a read past the end of the buffer.
bool CheckTrueType(const std::string& d, const std::string& path, std::string& error) {
    const uint32_t tag = d.size() >= 12 ? ReadU32(d, 0) : 0;
    if (tag != 0x00010000u && tag != 0x74727565u /* true */ && tag != 0x4F54544Fu /* OTTO */) {
        error = path + ": not a TrueType font (bad signature)";
        return false;
    }
    const size_t tables = (Byte(d, 4) << 8) | Byte(d, 5);
    if (tables == 0 || 12 + tables * 16 > d.size()) {
        error = path + ": the table directory runs past the end of the file";
        return false;
    }
    for (size_t t = 0; t < tables; ++t) {
        const size_t entry = 12 + t * 16;
        const uint64_t offset = ReadU32(d, entry + 8), length = ReadU32(d, entry + 12);
        if (offset + length > d.size()) {
            error = path + ": table " + std::string(reinterpret_cast<const char*>(&d[entry]), 4) +
                    " runs past the end of the file";
            return false;
        }
    }
    return true;
}

struct Bitmap {
    int w = 0, h = 0, xoff = 0, yoff = 0;
    std::vector<uint8_t> pixels;
};

// A face's file while it is baked: stb_truetype reads the bytes in place.
struct FontFile {
    std::string data;
    stbtt_fontinfo info{};
    float scale = 1;
};

// What a cached atlas holds for each glyph, and for each kerning pair.
struct GlyphRecord {
    char32_t cp;
    Glyph glyph;
};
struct KerningRecord {
    uint32_t pair;
    float advance;
};

constexpr uint32_t kEntryLayout = 2;  // what the entry holds; a change reads older entries as missing

// The cache key: this build, the bake's settings and each face's file by path, size and time stamp (a new copy of
// a font, from a rebuild or an update of the installed game, rewrites its file). Nothing when the file system cannot
// look at a file (it is missing, or a name inside an Android package): the bake then runs, and says why when it fails.
std::optional<uint64_t> CacheKey(const std::string* paths[2]) {
    uint64_t key = ArtCache::ProgramKey();
    const int settings[3] = {ui_settings::kGlyphSdfPadding, ui_settings::kGlyphBakePixelHeight,
                             static_cast<int>(kEntryLayout)};
    key = ArtCache::Mix(key, settings, sizeof settings);
    for (int f = 0; f < 2; ++f) {
        std::error_code ec;
        const auto size = static_cast<uint64_t>(std::filesystem::file_size(*paths[f], ec));
        if (ec) return std::nullopt;
        const auto stamp = std::filesystem::last_write_time(*paths[f], ec).time_since_epoch().count();
        if (ec) return std::nullopt;
        key = ArtCache::Mix(key, paths[f]->data(), paths[f]->size());
        key = ArtCache::Mix(key, &size, sizeof size);
        key = ArtCache::Mix(key, &stamp, sizeof stamp);
    }
    return key;
}

}  // namespace

std::vector<uint8_t> FontAtlas::Save() const {
    ArtWriter w;
    w.Put(width_);
    w.Put(height_);
    w.PutBytes(pixels_);
    for (const auto& face : faces_) {
        w.Put<uint8_t>(face ? 1 : 0);
        if (!face) continue;
        w.Put(face->ascent);
        w.Put(face->descent);
        w.Put(face->lineGap);
        w.Put<uint32_t>(static_cast<uint32_t>(face->glyphs.size()));
        for (const auto& [cp, g] : face->glyphs) w.Put(GlyphRecord{cp, g});
        w.Put<uint32_t>(static_cast<uint32_t>(face->kerning.size()));
        for (const auto& [pair, advance] : face->kerning) w.Put(KerningRecord{pair, advance});
    }
    return w.bytes;
}

bool FontAtlas::Load(const std::vector<uint8_t>& bytes) {
    // Read whole before anything changes: a damaged entry leaves the atlas as it was, to be baked.
    constexpr uint32_t kMostRecords = 1u << 20;
    ArtReader r(bytes);
    int width = 0, height = 0;
    std::vector<uint8_t> pixels;
    if (!r.Get(width) || !r.Get(height) || width <= 0 || height <= 0 || width > 8192 || height > 8192 ||
        !r.GetBytes(pixels, static_cast<size_t>(width) * static_cast<size_t>(height)))
        return false;
    std::unique_ptr<Face> faces[2];
    for (auto& face : faces) {
        uint8_t present = 0;
        if (!r.Get(present) || present > 1) return false;
        if (!present) continue;
        face = std::make_unique<Face>();
        uint32_t glyphs = 0, pairs = 0;
        if (!r.Get(face->ascent) || !r.Get(face->descent) || !r.Get(face->lineGap) || !r.Get(glyphs) ||
            glyphs > kMostRecords)
            return false;
        for (uint32_t i = 0; i < glyphs; ++i) {
            GlyphRecord g{};
            if (!r.Get(g)) return false;
            face->glyphs[g.cp] = g.glyph;
        }
        if (!r.Get(pairs) || pairs > kMostRecords) return false;
        for (uint32_t i = 0; i < pairs; ++i) {
            KerningRecord k{};
            if (!r.Get(k)) return false;
            face->kerning[k.pair] = k.advance;
        }
        face->FindFallback();
    }
    if (!r.atEnd()) return false;
    width_ = width;
    height_ = height;
    pixels_ = std::move(pixels);
    for (int f = 0; f < 2; ++f) faces_[f] = std::move(faces[f]);
    return true;
}

FontAtlas::~FontAtlas() = default;

std::unique_ptr<FontAtlas> FontAtlas::Bake(const std::string& regularPath, const std::string& boldPath,
                                           std::string& outError) {
    return Build(regularPath, boldPath, outError, false);
}

std::unique_ptr<FontAtlas> FontAtlas::Build(const std::string& regularPath, const std::string& boldPath,
                                            std::string& outError, bool cached) {
    std::unique_ptr<FontAtlas> atlas(new FontAtlas());
    static uint64_t nextId = 1;
    atlas->id_ = nextId++;
    outError.clear();
    const std::string* paths[2] = {&regularPath, &boldPath};
    const std::optional<uint64_t> key = cached ? CacheKey(paths) : std::nullopt;
    if (key)
        if (auto bytes = ArtCache::Load("glyphs", *key); bytes && atlas->Load(*bytes)) return atlas;
    atlas->BakeFaces(paths, outError);
    if (key) ArtCache::Store("glyphs", *key, atlas->Save());
    return atlas;
}

void FontAtlas::BakeFaces(const std::string* paths[2], std::string& outError) {
    const int pad = ui_settings::kGlyphSdfPadding;
    const float distScale = 128.0f / static_cast<float>(pad);
    const std::vector<char32_t> codepoints = CodepointsToBake();

    // Read the faces and their glyphs' metrics (quick), then render every glyph's distance field and pack them on
    // shelves (the slow part).
    struct Pending {
        FontFace face;
        char32_t cp;
        int index;
        Bitmap bitmap;
    };
    std::vector<Pending> wanted, pending;
    FontFile files[2];
    for (int f = 0; f < 2; ++f) {
        FontFile& file = files[f];
        std::string error;
        if (!ReadFont(*paths[f], file.data, error) || !CheckTrueType(file.data, *paths[f], error)) {
            if (outError.empty()) outError = error;
            continue;
        }
        const auto* bytes = reinterpret_cast<const unsigned char*>(file.data.data());
        if (!stbtt_InitFont(&file.info, bytes, stbtt_GetFontOffsetForIndex(bytes, 0))) {
            if (outError.empty()) outError = *paths[f] + ": not a TrueType font stb_truetype can read";
            continue;
        }
        auto face = std::make_unique<Face>();
        file.scale = stbtt_ScaleForPixelHeight(&file.info, static_cast<float>(ui_settings::kGlyphBakePixelHeight));
        int ascent = 0, descent = 0, gap = 0;
        stbtt_GetFontVMetrics(&file.info, &ascent, &descent, &gap);
        face->ascent = static_cast<float>(ascent) * file.scale;
        face->descent = static_cast<float>(descent) * file.scale;
        face->lineGap = static_cast<float>(gap) * file.scale;

        for (char32_t cp : codepoints) {
            const int index = stbtt_FindGlyphIndex(&file.info, static_cast<int>(cp));
            if (index == 0 && cp != U'?') continue;  // not in this font: drawn as '?'
            int advance = 0, lsb = 0;
            stbtt_GetGlyphHMetrics(&file.info, index, &advance, &lsb);
            Glyph g;
            g.glyphIndex = index;
            g.advance = static_cast<float>(advance) * file.scale;
            face->glyphs[cp] = g;
            wanted.push_back({static_cast<FontFace>(f), cp, index, {}});
        }
        // Kerning between every two baked glyphs, so that the file need not stay for layout to ask.
        for (const auto& [leftCp, left] : face->glyphs)
            for (const auto& [rightCp, right] : face->glyphs)
                if (const int kern = stbtt_GetGlyphKernAdvance(&file.info, left.glyphIndex, right.glyphIndex))
                    face->kerning[Face::PairKey(left.glyphIndex, right.glyphIndex)] =
                        static_cast<float>(kern) * file.scale;
        face->FindFallback();
        faces_[f] = std::move(face);
    }

    for (Pending& p : wanted) {
        const FontFile& file = files[static_cast<int>(p.face)];
        unsigned char* sdf = stbtt_GetGlyphSDF(&file.info, file.scale, p.index, pad, 128, distScale, &p.bitmap.w,
                                               &p.bitmap.h, &p.bitmap.xoff, &p.bitmap.yoff);
        if (sdf) {
            p.bitmap.pixels.assign(sdf, sdf + static_cast<size_t>(p.bitmap.w) * static_cast<size_t>(p.bitmap.h));
            stbtt_FreeSDF(sdf, nullptr);
            pending.push_back(std::move(p));
        }
    }
    // Shelf packing, tallest first, into a fixed width; the height grows to the next power of two.
    std::sort(pending.begin(), pending.end(), [](const Pending& a, const Pending& b) { return a.bitmap.h > b.bitmap.h; });
    const int width = 1024;
    int x = 0, y = 0, shelf = 0;
    struct Placed {
        int x, y;
    };
    std::vector<Placed> places(pending.size());
    for (size_t i = 0; i < pending.size(); ++i) {
        const Bitmap& b = pending[i].bitmap;
        if (x + b.w + 1 > width) {
            x = 0;
            y += shelf + 1;
            shelf = 0;
        }
        places[i] = {x, y};
        x += b.w + 1;
        shelf = std::max(shelf, b.h);
    }
    int height = 64;
    while (height < y + shelf + 1) height *= 2;
    width_ = width;
    height_ = height;
    pixels_.assign(static_cast<size_t>(width) * static_cast<size_t>(height), 0);

    for (size_t i = 0; i < pending.size(); ++i) {
        const Bitmap& b = pending[i].bitmap;
        const Placed at = places[i];
        for (int row = 0; row < b.h; ++row)
            std::memcpy(&pixels_[static_cast<size_t>(at.y + row) * width + static_cast<size_t>(at.x)],
                        &b.pixels[static_cast<size_t>(row) * static_cast<size_t>(b.w)], static_cast<size_t>(b.w));
        Glyph& g = faces_[static_cast<int>(pending[i].face)]->glyphs[pending[i].cp];
        // stb's bitmap grows downwards from (xoff, yoff) below the pen; ours is y up.
        g.offset = {static_cast<float>(b.xoff), static_cast<float>(-b.yoff - b.h)};
        g.size = {static_cast<float>(b.w), static_cast<float>(b.h)};
        const float W = static_cast<float>(width), H = static_cast<float>(height);
        // Row at.y holds the glyph's top (stb rows run top down) and is uploaded first, at t = 0.
        g.uvMin = {static_cast<float>(at.x) / W, static_cast<float>(at.y + b.h) / H};
        g.uvMax = {static_cast<float>(at.x + b.w) / W, static_cast<float>(at.y) / H};
    }
}

namespace {

FontFiles& Files() {
    static FontFiles files;
    return files;
}

}  // namespace

void FontAtlas::SetFontFiles(FontFiles files) { Files() = std::move(files); }
const FontFiles& FontAtlas::fontFiles() { return Files(); }

const FontAtlas& FontAtlas::Default() {
    static const std::unique_ptr<FontAtlas> atlas = [] {
        std::string error;
        auto baked = Build(Files().regular, Files().bold, error, /*cached=*/true);
        if (!error.empty()) Log::Error("font: {}", error);
        return baked;
    }();
    return *atlas;
}

bool FontAtlas::hasFace(FontFace face) const { return faces_[static_cast<int>(face)] != nullptr; }

const Glyph* FontAtlas::Find(char32_t cp, FontFace face) const {
    const Face* f = faces_[static_cast<int>(face)].get();
    if (!f && face == FontFace::Bold) f = faces_[0].get();  // bold falls back to regular
    if (!f) return nullptr;
    auto it = f->glyphs.find(cp);
    return it != f->glyphs.end() ? &it->second : f->fallback;
}

float FontAtlas::Kerning(const Glyph& left, const Glyph& right, FontFace face) const {
    const Face* f = faces_[static_cast<int>(face)].get();
    if (!f) return 0;
    auto it = f->kerning.find(Face::PairKey(left.glyphIndex, right.glyphIndex));
    return it != f->kerning.end() ? it->second : 0;
}

const FontAtlas::Face* FontAtlas::FaceOrRegular(FontFace face) const {
    if (faces_[static_cast<int>(face)]) return faces_[static_cast<int>(face)].get();
    return faces_[0].get();
}

float FontAtlas::ascent(FontFace face) const {
    const Face* f = FaceOrRegular(face);
    return f ? f->ascent : static_cast<float>(ui_settings::kGlyphBakePixelHeight) * 0.8f;
}
float FontAtlas::descent(FontFace face) const {
    const Face* f = FaceOrRegular(face);
    return f ? f->descent : -static_cast<float>(ui_settings::kGlyphBakePixelHeight) * 0.2f;
}
float FontAtlas::lineGap(FontFace face) const {
    const Face* f = FaceOrRegular(face);
    return f ? f->lineGap : 0;
}

}  // namespace engine
