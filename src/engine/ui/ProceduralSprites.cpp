/*
 * Draws the interface's icons and panel pictures from distance-field shapes and keeps them as a
 * named set. A generator fills shapes into a painter whose square measures 100 by 100 units, y
 * upwards, at any pixel size; later fills cover earlier ones, so the order of calls is part of the
 * picture. MakeSet tries the art cache first; if that gives nothing usable, Paint runs the
 * generators and Save packs the result for the next start. Save and Load walk the same slot list,
 * which ties the stored bytes to its order. Get holds one set for the whole program, and Find
 * searches it.
 */
#include "engine/ui/ProceduralSprites.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "engine/ui/ArtCache.h"
#include "engine/ui/SpritePainter.h"
#include "engine/ui/UiSettings.h"

namespace engine {

namespace {

using namespace sdf;

const Color kWhite{1, 1, 1, 1};
const Color kInk{0.16f, 0.16f, 0.2f, 1};

Sdf Speaker() {
    // The box ends at x 32 and the cone starts at x 28 with the same height, 39 to 61, so the
    // overlap joins them without a seam.
    return Union(Box({24, 50}, {8, 11}, 2), Polygon({{28, 39}, {46, 22}, {46, 78}, {28, 61}}));
}

Sdf Phone() {
    const Sdf body = Box({50, 50}, {17, 30}, 6);
    // Centred 3 units above the body's middle, which leaves 7 units of frame over the screen and
    // 13 under it.
    const Sdf screen = Box({50, 53}, {11, 20}, 2);
    return Union(Subtract(body, screen), Circle({50, 26}, 2.5f));
}

// The shape turned by `degrees` about `pivot`.
Sdf Rotated(Sdf shape, Vector2 pivot, float degrees) {
    // A distance shape can only be asked about points, so the sample point is turned the opposite
    // way instead of the shape. With 90 degrees, the point one unit above the pivot reads the
    // shape one unit to the right of it, which is a counter-clockwise turn; negative degrees lean
    // the shape to the right.
    const float a = glm::radians(-degrees), c = std::cos(a), s = std::sin(a);
    return [=](Vector2 p) {
        const Vector2 d = p - pivot;
        return shape(pivot + Vector2{d.x * c - d.y * s, d.x * s + d.y * c});
    };
}

// The slash across an "off" switch, with a gap cut round it that keeps it readable over the picture below.
void Slash(SpritePainter& p) {
    const Vector2 a{20, 82}, b{80, 18};
    // Erasing cuts into what is already painted, so the picture must be complete before this call.
    // Radius 8 against the stroke's 3.5 leaves a gap of 4.5 units on either side.
    p.Erase(Segment(a, b, 8));
    p.Fill(Segment(a, b, 3.5f), kWhite);
}

// A letter A standing on `baseY`, `height` tall with its feet `width` apart, drawn with strokes of `radius`.
Sdf LetterA(float centreX, float baseY, float width, float height, float radius) {
    const Vector2 top{centreX, baseY + height};
    const Vector2 left{centreX - width * 0.5f, baseY}, right{centreX + width * 0.5f, baseY};
    // At 0.36 of the height the legs have closed to 1 - 0.36 = 0.64 of their spread, so the bar
    // ends on their centre lines. Changing one factor means changing the other.
    const float barY = baseY + height * 0.36f, barHalf = width * 0.5f * 0.64f;
    return Union(Union(Segment(left, top, radius), Segment(top, right, radius)),
                 Segment({centreX - barHalf, barY}, {centreX + barHalf, barY}, radius * 0.85f));
}

// The parts are joined into one shape before painting, so an outline runs round the whole hand and
// not across each finger.
Sdf Hand() {
    Sdf hand = Box({52, 30}, {17, 15}, 9);                    // palm
    hand = Union(hand, Segment({44, 42}, {44, 66}, 6));      // index finger, pointing
    hand = Union(hand, Segment({53, 44}, {53, 50}, 6));      // folded fingers
    hand = Union(hand, Segment({61, 42}, {61, 48}, 5.5f));
    hand = Union(hand, Segment({68, 39}, {68, 44}, 5));
    hand = Union(hand, Segment({36, 30}, {27, 42}, 6));      // thumb
    return hand;
}

}  // namespace

// The corner radius comes in pixels and the painter works in hundredths of the side: radius 16 at
// size 64 becomes 25 units. The border stays in pixels and reaches 2 past the corner, so the
// stretched slices hold only straight edges. Size must be above zero, and twice the border must
// stay below it, or the slice lines cross.
SpriteRef ProceduralSprites::MakeRoundedRect(int size, int cornerRadius) {
    SpritePainter p(size, size);
    const float radius = static_cast<float>(cornerRadius) * 100.0f / static_cast<float>(size);
    p.Fill(Box({50, 50}, {50, 50}, radius), kWhite);
    const float border = static_cast<float>(cornerRadius + 2);
    return p.Finish("RoundedRect", {border, border, border, border});
}

SpriteRef ProceduralSprites::MakeRoundedFrame(int size, int cornerRadius, int thickness) {
    SpritePainter p(size, size);
    const float unitsPerPixel = 100.0f / static_cast<float>(size);
    const float radius = static_cast<float>(cornerRadius) * unitsPerPixel;
    const float inset = static_cast<float>(thickness) * unitsPerPixel;
    const Sdf outer = Box({50, 50}, {50, 50}, radius);
    // Taking the inset off the radius too keeps both corners concentric and the band equally thick
    // round the bend. A band thicker than the radius would make it negative, so it stops at zero,
    // a square inner corner.
    p.Fill(Subtract(outer, Box({50, 50}, {50 - inset, 50 - inset}, std::max(radius - inset, 0.0f))), kWhite);
    const float border = static_cast<float>(cornerRadius + 2);
    return p.Finish("RoundedFrame", {border, border, border, border});
}

SpriteRef ProceduralSprites::MakeCircle(int size) {
    SpritePainter p(size, size);
    // Half a unit short of the picture's edge all round.
    p.Fill(Circle({50, 50}, 49.5f), kWhite);
    return p.Finish("Circle");
}

SpriteRef ProceduralSprites::MakePause(int size) {
    SpritePainter p(size, size);
    // The bars cover x 29 to 45 and 55 to 71, a gap of 10 units centred in the picture.
    p.Fill(Union(Box({37, 50}, {8, 26}, 4), Box({63, 50}, {8, 26}, 4)), kWhite);
    return p.Finish("Pause");
}

SpriteRef ProceduralSprites::MakeSound(int size, bool on) {
    SpritePainter p(size, size);
    p.Fill(Speaker(), kWhite);
    if (on) {
        // Both waves share a centre at the cone's mouth, x 46, and face right, so they read as
        // spreading from the speaker.
        p.Fill(Arc({46, 50}, 14, 6, 0, 45), kWhite);
        p.Fill(Arc({46, 50}, 27, 6, 0, 45), kWhite);
    } else {
        p.Fill(Union(Segment({60, 38}, {82, 62}, 3.5f), Segment({60, 62}, {82, 38}, 3.5f)), kWhite);
    }
    return p.Finish(on ? "SoundOn" : "SoundOff");
}

SpriteRef ProceduralSprites::MakeVibration(int size, bool on) {
    SpritePainter p(size, size);
    p.Fill(Phone(), kWhite);
    if (on) {
        for (float side : {-1.0f, 1.0f}) {
            // The phone covers x 33 to 67; these bars stand at 24 and 76, and the shorter outer
            // pair at 14 and 86, like a shake dying away.
            p.Fill(Segment({50 + side * 26, 38}, {50 + side * 26, 62}, 2.8f), kWhite);
            p.Fill(Segment({50 + side * 36, 43}, {50 + side * 36, 57}, 2.8f), kWhite);
        }
    } else {
        Slash(p);
    }
    return p.Finish(on ? "VibrationOn" : "VibrationOff");
}

SpriteRef ProceduralSprites::MakeColourBlindTiles(int size, bool on) {
    SpritePainter p(size, size);
    // Two tiles above, a plus cut into one and a minus into the other, and a tile below with a row of teeth: the
    // shapes the safe tiles carry besides their colours.
    const float half = 16, corner = 5, bar = 3, arm = 10;
    // Tile centres. With a half size of 16 the upper two are 6 units apart, and the lower one
    // starts 5 units beneath them.
    const Vector2 plus{31, 65}, minus{69, 65}, jaw{50, 28};
    p.Fill(Subtract(Box(plus, {half, half}, corner), Union(Box(plus, {arm, bar}), Box(plus, {bar, arm}))), kWhite);
    p.Fill(Subtract(Box(minus, {half, half}, corner), Box(minus, {arm, bar})), kWhite);
    // Three teeth hanging from the top, two standing between them from the bottom.
    auto tooth = [jaw](float x, float base, float tip) {
        // Base and tip are heights relative to the jaw's centre; a tip below its base makes the
        // tooth hang.
        return Polygon({{jaw.x + x - 3.5f, jaw.y + base}, {jaw.x + x + 3.5f, jaw.y + base}, {jaw.x + x, jaw.y + tip}});
    };
    // The gums cover 7 to 11 units from the centre and the teeth start at 8, inside them, so no
    // sliver of tile is left between. Upper tips reach -1 and lower tips +1, and the half-step
    // shift in x lets the rows interlock.
    Sdf teeth = Union(Box(jaw + Vector2{0, 9}, {arm + 1, 2}), Box(jaw - Vector2{0, 9}, {arm + 1, 2}));
    for (float x : {-7.0f, 0.0f, 7.0f}) teeth = Union(teeth, tooth(x, 8, -1));
    for (float x : {-3.5f, 3.5f}) teeth = Union(teeth, tooth(x, -8, 1));
    p.Fill(Subtract(Box(jaw, {half, half}, corner), teeth), kWhite);
    if (!on) Slash(p);
    return p.Finish(on ? "ColourBlindOn" : "ColourBlindOff");
}

SpriteRef ProceduralSprites::MakeReducedMotion(int size, bool on) {
    SpritePainter p(size, size);
    // A ball resting on the ground, with only a dotted trail behind it where a moving one would have streaks.
    p.Fill(Circle({60, 44}, 17), kWhite);
    // The line's upper edge is at 24 + 3 = 27, exactly the ball's lowest point, 44 - 17. Move one
    // and the other must follow.
    p.Fill(Segment({12, 24}, {88, 24}, 3), kWhite);
    for (float y : {34.0f, 45.0f, 56.0f}) {
        p.Fill(Circle({21, y}, 4), kWhite);
        p.Fill(Circle({34, y}, 4), kWhite);
    }
    if (!on) Slash(p);
    return p.Finish(on ? "ReducedMotionOn" : "ReducedMotionOff");
}

SpriteRef ProceduralSprites::MakeLargeText(int size, bool on) {
    SpritePainter p(size, size);
    // Both letters stand on y 20, so only their size differs.
    p.Fill(LetterA(36, 20, 44, 62, 5), kWhite);
    p.Fill(LetterA(76, 20, 24, 34, 3.5f), kWhite);
    if (!on) Slash(p);
    return p.Finish(on ? "LargeTextOn" : "LargeTextOff");
}

SpriteRef ProceduralSprites::MakeHand(int size, bool tapPose) {
    SpritePainter p(size, size);
    const Color cuff{0.35f, 0.55f, 0.95f, 1};
    if (tapPose) {
        // Ripples around the fingertip.
        p.Fill(Arc({44, 70}, 13, 3.5f, 90, 55), kWhite);
        p.Fill(Arc({44, 70}, 21, 3.5f, 90, 55), kWhite);
        // The cuff is painted before the hand so that the hand's outline lies over the wrist.
        p.FillOutlined(Box({54, 9}, {13, 5}, 2), cuff, kInk, 2.5f);
        p.FillOutlined(Hand(), kWhite, kInk, 3);
    } else {
        // Tilted as it pulls, with the up-and-down arrow of the drag beside it.
        const Vector2 pivot{50, 30};
        // Cuff and hand need the same pivot and angle, or they come apart at the wrist.
        p.FillOutlined(Rotated(Box({54, 9}, {13, 5}, 2), pivot, -12), cuff, kInk, 2.5f);
        p.FillOutlined(Rotated(Hand(), pivot, -12), kWhite, kInk, 3);
        const Sdf arrow = Union(Segment({84, 32}, {84, 72}, 2.5f),
                                Union(Polygon({{77, 68}, {91, 68}, {84, 80}}), Polygon({{77, 36}, {91, 36}, {84, 24}})));
        p.FillOutlined(arrow, kWhite, kInk, 2);
    }
    return p.Finish(tapPose ? "HandTap" : "HandDrag");
}

SpriteRef ProceduralSprites::MakeCrown(int size) {
    SpritePainter p(size, size);
    const Color gold{1, 0.78f, 0.1f, 1};
    const Color edge{0.69f, 0.45f, 0, 1};
    Sdf crown = Polygon({{16, 30}, {14, 68}, {33, 50}, {50, 78}, {67, 50}, {86, 68}, {84, 30}});
    crown = Union(crown, Box({50, 26}, {34, 7}, 2.5f));
    // The balls on the points join the crown before it is painted, so a single edge line runs
    // round everything.
    crown = Union(crown, Union(Circle({14, 70}, 5), Union(Circle({50, 80}, 5.5f), Circle({86, 70}, 5))));
    p.FillOutlined(crown, gold, edge, 2.5f);
    // This line and the jewels come after the gold, which would otherwise cover them.
    p.Fill(Box({50, 36}, {33, 1.2f}), edge);  // the line above the band
    p.Fill(Circle({50, 26}, 3.8f), {0.9f, 0.15f, 0.2f, 1});
    p.Fill(Circle({33, 26}, 3), {0.2f, 0.55f, 0.95f, 1});
    p.Fill(Circle({67, 26}, 3), {0.2f, 0.55f, 0.95f, 1});
    return p.Finish("Crown");
}

SpriteRef ProceduralSprites::MakeSadEmoji(int size) {
    SpritePainter p(size, size);
    const Color brown{0.29f, 0.17f, 0.02f, 1};
    p.FillOutlined(Circle({50, 50}, 45.5f), {1, 0.82f, 0.25f, 1}, {0.85f, 0.58f, 0, 1}, 2.5f);
    // A corner radius equal to the half width turns the box into an upright pill.
    p.Fill(Box({36, 57}, {4.5f, 7}, 4.5f), brown);
    p.Fill(Box({64, 57}, {4.5f, 7}, 4.5f), brown);
    p.Fill(Segment({27, 67}, {42, 72}, 2), brown);  // brows, lifted at the middle
    p.Fill(Segment({58, 72}, {73, 67}, 2), brown);
    p.Fill(Arc({50, 18}, 19, 5, 90, 48), brown);    // the frown: the top of a circle below the mouth
    // The tear: a drop with its tip at y 53, painted last so that it lies over the face.
    p.Fill(Union(Circle({28, 42}, 4.5f), Polygon({{23.8f, 43.5f}, {32.2f, 43.5f}, {28, 53}})), {0.35f, 0.7f, 1, 1});
    return p.Finish("SadEmoji");
}

namespace {

// Every sprite of the set, in one order for lookups by name and for the cache.
template <class Set>
auto Slots(Set& s) {
    // The pointers lead into the given set, so it must outlive the array. The template serves both
    // a const set and one being filled. A new sprite has to be listed here as well as painted; its
    // place in the list decides its place in the stored bytes.
    return std::array{&s.roundedRect,     &s.roundedFrame,     &s.circle,        &s.pause,
                      &s.soundOn,         &s.soundOff,         &s.vibrationOn,   &s.vibrationOff,
                      &s.colourBlindOn,   &s.colourBlindOff,   &s.reducedMotionOn, &s.reducedMotionOff,
                      &s.largeTextOn,     &s.largeTextOff,     &s.handDrag,      &s.handTap,
                      &s.crown,           &s.sadEmoji};
}

// Has to fill every slot that Slots lists, since Save and Find dereference them without a null
// check.
void Paint(SpriteSet& s) {
    const int icon = ui_settings::kIconSize;
    s.roundedRect = ProceduralSprites::MakeRoundedRect(ui_settings::kRoundedRectSize, ui_settings::kRoundedRectRadius);
    s.roundedFrame = ProceduralSprites::MakeRoundedFrame(ui_settings::kRoundedRectSize, ui_settings::kRoundedRectRadius,
                                                         ui_settings::kFocusFrameThickness);
    s.circle = ProceduralSprites::MakeCircle(icon);
    s.pause = ProceduralSprites::MakePause(icon);
    s.soundOn = ProceduralSprites::MakeSound(icon, true);
    s.soundOff = ProceduralSprites::MakeSound(icon, false);
    s.vibrationOn = ProceduralSprites::MakeVibration(icon, true);
    s.vibrationOff = ProceduralSprites::MakeVibration(icon, false);
    s.colourBlindOn = ProceduralSprites::MakeColourBlindTiles(icon, true);
    s.colourBlindOff = ProceduralSprites::MakeColourBlindTiles(icon, false);
    s.reducedMotionOn = ProceduralSprites::MakeReducedMotion(icon, true);
    s.reducedMotionOff = ProceduralSprites::MakeReducedMotion(icon, false);
    s.largeTextOn = ProceduralSprites::MakeLargeText(icon, true);
    s.largeTextOff = ProceduralSprites::MakeLargeText(icon, false);
    s.handDrag = ProceduralSprites::MakeHand(icon, false);
    s.handTap = ProceduralSprites::MakeHand(icon, true);
    s.crown = ProceduralSprites::MakeCrown(icon);
    s.sadEmoji = ProceduralSprites::MakeSadEmoji(icon);
}

// One record for each slot: name, width, height, border, pixels. No field is tagged, so Load must
// read the same fields with the same types in the same order.
std::vector<uint8_t> Save(const SpriteSet& s) {
    ArtWriter w;
    for (const SpriteRef* slot : Slots(s)) {
        const Sprite& sprite = **slot;
        w.PutBytes(std::vector<uint8_t>(sprite.name.begin(), sprite.name.end()));
        w.Put(sprite.width);
        w.Put(sprite.height);
        w.Put(sprite.border);
        w.PutBytes(sprite.pixels);
    }
    return w.bytes;
}

// Fills a local set and moves it to the caller only once everything has been read, so a failure
// leaves `out` as it was and MakeSet can go on to paint.
bool Load(const std::vector<uint8_t>& bytes, SpriteSet& out) {
    ArtReader r(bytes);
    SpriteSet s;
    for (SpriteRef* slot : Slots(s)) {
        uint64_t nameLength = 0;
        // Names must stay within 64 characters: a longer one would be stored but refused at every
        // start, and the set painted anew each time.
        if (!r.Get(nameLength) || nameLength > 64) return false;
        std::string name(static_cast<size_t>(nameLength), '\0');
        for (char& c : name) r.Get(c);
        int width = 0, height = 0;
        Vector4 border;
        // The bounds are checked before MakeSprite, so damaged bytes cannot ask for an enormous
        // picture.
        if (!r.Get(width) || !r.Get(height) || !r.Get(border) || width <= 0 || height <= 0 || width > 4096 ||
            height > 4096)
            return false;
        auto sprite = MakeSprite(std::move(name), width, height);
        sprite->border = border;
        if (!r.GetBytes(sprite->pixels, sprite->pixels.size())) return false;
        *slot = std::move(sprite);
    }
    // Bytes left over mean the data was written for a different list of sprites, so it is refused
    // as a whole.
    if (!r.atEnd()) return false;
    out = std::move(s);
    return true;
}

}  // namespace

SpriteSet ProceduralSprites::MakeSet() {
    // Painted once per build and kept in the art cache; the sizes are part of the key.
    SpriteSet s;
    const int sizes[4] = {ui_settings::kIconSize, ui_settings::kRoundedRectSize, ui_settings::kRoundedRectRadius,
                          ui_settings::kFocusFrameThickness};
    const uint64_t key = ArtCache::Mix(ArtCache::ProgramKey(), sizes, sizeof sizes);
    // A missing entry and an unreadable one end the same way: the set is painted and stored again
    // under this key.
    if (auto bytes = ArtCache::Load("sprites", key); bytes && Load(*bytes, s)) return s;
    Paint(s);
    ArtCache::Store("sprites", key, Save(s));
    return s;
}

const SpriteSet& ProceduralSprites::Get() {
    // A function-local static is initialised once even when several threads arrive together, and
    // the reference stays valid until the program exits.
    static const SpriteSet set = MakeSet();
    return set;
}

// Compares the name given to Finish, not the field's name, exactly and with case. The first call
// may have to make the whole set.
SpriteRef ProceduralSprites::Find(std::string_view name) {
    for (const SpriteRef* sprite : Slots(Get()))
        if ((*sprite)->name == name) return *sprite;
    return nullptr;
}

}  // namespace engine
