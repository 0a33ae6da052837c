// Mipmap levels made on the CPU: each texel the mean of the 2 x 2 block above it, sizes halved and rounded down.
#include "engine/render/MipLevels.h"

#include <gtest/gtest.h>

#include <vector>

namespace engine {
namespace {

// Image halving is compared byte for byte with small hand-computed pictures, and the number of
// levels in a chain is checked separately. HalveImage writes into a caller's vector and returns a
// view of it. Halves round up: two of four texels at 255 give 127.5, stored as 128.
TEST(MipLevels, EachTexelIsTheRoundedMeanOfItsBlockAndOddEdgesAreLeftOut) {
    const struct Case {
        const char* what;
        int width, height, channels;
        std::vector<uint8_t> pixels;
        int outWidth, outHeight;
        std::vector<uint8_t> expected;
    } cases[] = {
        {"one block, one channel", 2, 2, 1, {0, 10, 20, 34}, 1, 1, {16}},
        {"two blocks side by side", 4, 2, 1, {0, 0, 100, 200, 0, 0, 100, 200}, 2, 1, {0, 150}},
        {"an odd width leaves the last column out", 3, 2, 1, {10, 20, 255, 30, 40, 255}, 1, 1, {25}},
        {"one row: the row is its own pair", 4, 1, 1, {10, 20, 30, 50}, 2, 1, {15, 40}},
        {"four channels each on their own", 2, 2, 4,
         {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 0, 255, 255, 255, 0}, 1, 1, {128, 128, 128, 128}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The returned view points into this vector, so it must outlive the view and stay
        // unresized while the view is read.
        std::vector<uint8_t> out;
        const ImageView half = HalveImage({c.pixels.data(), c.width, c.height, c.channels}, out);
        EXPECT_EQ(half.width, c.outWidth);
        EXPECT_EQ(half.height, c.outHeight);
        EXPECT_EQ(half.channels, c.channels);
        EXPECT_EQ(half.pixels, out.data());
        EXPECT_EQ(out, c.expected);
    }
}

// The longer side sets the count, as the shorter one stays at 1 once it gets there: 1 x 8 passes
// through 8, 4, 2 and 1, four levels, and 5 x 3 goes 5, 2, 1, three levels.
TEST(MipLevels, AFullChainRunsDownToOneTexel) {
    const struct {
        int width, height, levels;
    } cases[] = {{1, 1, 1}, {2, 2, 2}, {256, 256, 9}, {1024, 512, 11}, {5, 3, 3}, {1, 8, 4}};
    for (const auto& c : cases) EXPECT_EQ(MipLevelCount(c.width, c.height), c.levels) << c.width << " x " << c.height;
}

}  // namespace
}  // namespace engine
