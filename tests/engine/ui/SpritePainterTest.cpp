/*
 * Paints shapes given in units of 0 to 100 across the sprite and reads back the alpha of single
 * pixels, on a soft edge and in an erased hole.
 */
#include "engine/ui/SpritePainter.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

int Alpha(const Sprite& s, int x, int y) { return s.PixelAt(x, y)[3]; }

TEST(SpritePainter, CoverageFallsOffOverOnePixelAtAnEdge) {
    SpritePainter p(100, 100);
    p.Fill(sdf::Box({0, 50}, {50.25f, 60}), {1, 0, 0, 1});  // an edge at x = 50.25 units = 50.25 px
    auto s = p.Finish("edge");
    EXPECT_EQ(Alpha(*s, 49, 50), 255);
    EXPECT_NEAR(Alpha(*s, 50, 50), 64, 1) << "a quarter of the pixel [50, 51) lies inside the edge";
    EXPECT_EQ(Alpha(*s, 51, 50), 0);
    EXPECT_EQ(s->PixelAt(50, 50)[0], 255) << "straight alpha: the colour stays pure at a soft edge";
}

TEST(SpritePainter, EraseCutsThroughEarlierPaint) {
    SpritePainter p(10, 10);
    p.Fill(sdf::Box({50, 50}, {50, 50}), {1, 1, 1, 1});
    // A box is a centre and half sizes, so this hole spans 30 to 70 units, pixels 3 to 6.
    p.Erase(sdf::Box({50, 50}, {20, 20}));
    auto s = p.Finish("cut");
    EXPECT_EQ(Alpha(*s, 5, 5), 0);
    EXPECT_EQ(Alpha(*s, 0, 0), 255);
}

}  // namespace
}  // namespace engine
