/*
 * Checks the generated interface pictures by reading their pixels. General rules, such as solid
 * ink, clear corners and soft edges, are applied to a list of names through Find, and on/off pairs
 * are compared byte by byte through Get. The basic shapes are made with small known sizes, so that
 * single pixels can be predicted. Most checks look at alpha alone.
 */
#include "engine/ui/ProceduralSprites.h"

#include <gtest/gtest.h>


namespace engine {
namespace {

// Pixels are four bytes each, with alpha last.
int Alpha(const Sprite& s, int x, int y) { return s.PixelAt(x, y)[3]; }

struct Coverage {
    int opaque = 0, clear = 0, partial = 0;
};

Coverage CoverageOf(const Sprite& s) {
    Coverage c;
    for (int y = 0; y < s.height; ++y)
        for (int x = 0; x < s.width; ++x) {
            // The nested conditional below yields one of the three counters itself, not a copy, so
            // the increment changes the struct. It works because all three are int.
            const int a = Alpha(s, x, y);
            (a == 255 ? c.opaque : a == 0 ? c.clear : c.partial)++;
        }
    return c;
}

TEST(ProceduralSprites, EveryPictureHasInkClearCornersAndSoftEdges) {
    const char* names[] = {"RoundedRect",    "RoundedFrame",     "Circle",        "Pause",        "SoundOn",
                           "SoundOff",       "VibrationOn",      "VibrationOff",  "ColourBlindOn", "ColourBlindOff",
                           "ReducedMotionOn", "ReducedMotionOff", "LargeTextOn",  "LargeTextOff", "HandDrag",
                           "HandTap",        "Crown",            "SadEmoji"};
    for (const char* name : names) {
        SpriteRef s = ProceduralSprites::Find(name);
        ASSERT_NE(s, nullptr) << name;
        EXPECT_EQ(s->name, name);
        EXPECT_GE(s->width, 128) << name;
        EXPECT_EQ(s->pixels.size(), static_cast<size_t>(s->width * s->height * 4)) << name;
        const Coverage c = CoverageOf(*s);
        // Both limits grow with the picture: at 128 x 128 it needs more than 16384 / 50 = 327
        // opaque pixels and more than 64 partly transparent ones. A shape with hard edges would
        // have none of the latter.
        EXPECT_GT(c.opaque, s->width * s->height / 50) << name << " has solid ink";
        EXPECT_GT(c.partial, s->width / 2) << name << " is anti-aliased";
        // Row 0 is the bottom row, so the top-left corner is at height - 1.
        EXPECT_EQ(Alpha(*s, 0, s->height - 1), 0) << name << " top-left corner";
        EXPECT_EQ(Alpha(*s, s->width - 1, 0), 0) << name << " bottom-right corner";
    }
    // An unknown name gives null, so callers must check the result.
    EXPECT_EQ(ProceduralSprites::Find("Nope"), nullptr);
}

TEST(ProceduralSprites, PicturesThatTellStatesApartDiffer) {
    const SpriteSet& s = ProceduralSprites::Get();
    EXPECT_NE(s.soundOn->pixels, s.soundOff->pixels);
    EXPECT_NE(s.vibrationOn->pixels, s.vibrationOff->pixels);
    EXPECT_NE(s.colourBlindOn->pixels, s.colourBlindOff->pixels);
    EXPECT_NE(s.reducedMotionOn->pixels, s.reducedMotionOff->pixels);
    EXPECT_NE(s.largeTextOn->pixels, s.largeTextOff->pixels);
    EXPECT_NE(s.handDrag->pixels, s.handTap->pixels);
    // Separate ids matter as well as separate pixels, so that the two can be told apart without
    // comparing their contents.
    EXPECT_NE(s.soundOn->id, s.soundOff->id);
}

TEST(ProceduralSprites, TheRoundedRectangleIsNineSlicedAtItsCorners) {
    SpriteRef r = ProceduralSprites::MakeRoundedRect(128, 40);
    EXPECT_TRUE(r->hasBorder());
    // The border is 2 pixels more than the 40 passed in, which keeps the whole curve within the
    // corner slices, where slicing does not stretch it.
    EXPECT_FLOAT_EQ(r->border.x, 42);
    EXPECT_EQ(Alpha(*r, 0, 0), 0) << "the corner is cut round";
    EXPECT_EQ(Alpha(*r, 64, 0), 255) << "the edge midpoint is solid";
    EXPECT_EQ(Alpha(*r, 64, 64), 255);
    EXPECT_EQ(Alpha(*r, 42, 42), 255) << "inside the border line, within the curve";
}

TEST(ProceduralSprites, TheRoundedFrameIsTheRectanglesOutlineSlicedAlike) {
    SpriteRef f = ProceduralSprites::MakeRoundedFrame(128, 40, 12);
    // The border equals that of the rectangle made with the same size and corner, so a frame laid
    // over it stays aligned when both are stretched.
    EXPECT_FLOAT_EQ(f->border.x, 42);
    EXPECT_EQ(Alpha(*f, 0, 0), 0) << "the corner is cut round";
    // The line is 12 thick and starts at the edge: row 4 falls on it, and row 20 is already past
    // it.
    EXPECT_EQ(Alpha(*f, 64, 4), 255) << "on the line";
    EXPECT_EQ(Alpha(*f, 64, 20), 0) << "inside the line";
    EXPECT_EQ(Alpha(*f, 64, 64), 0) << "hollow";
}

TEST(ProceduralSprites, TheCircleIsSolidInsideAndClearOutside) {
    SpriteRef c = ProceduralSprites::MakeCircle(64);
    EXPECT_EQ(Alpha(*c, 32, 32), 255);
    // The radius is 32. This pixel is about 42 from the centre and so outside, while (32, 1) below
    // is about 30.5 away and just inside.
    EXPECT_EQ(Alpha(*c, 2, 2), 0);
    EXPECT_EQ(Alpha(*c, 32, 1), 255);
    const uint8_t* centre = c->PixelAt(32, 32);
    EXPECT_EQ(centre[0], 255) << "white, for tinting";
}

}  // namespace
}  // namespace engine
