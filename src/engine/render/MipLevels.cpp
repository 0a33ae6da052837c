/*
 * Averages 2 x 2 texel blocks to make one mip level at a time, and counts the levels of a full
 * chain.
 */
#include "engine/render/MipLevels.h"

#include <algorithm>

namespace engine {

ImageView HalveImage(const ImageView& image, std::vector<uint8_t>& outPixels) {
    const int w = std::max(1, image.width / 2), h = std::max(1, image.height / 2), c = image.channels;
    outPixels.resize(static_cast<size_t>(w) * static_cast<size_t>(h) * static_cast<size_t>(c));
    const auto at = [&](int x, int y) {
        // Needed once a side is 1: a 4 x 1 image reads row 0 twice instead of a row past its end.
        x = std::min(x, image.width - 1);
        y = std::min(y, image.height - 1);
        return image.pixels + (static_cast<size_t>(y) * static_cast<size_t>(image.width) + static_cast<size_t>(x)) *
                                  static_cast<size_t>(c);
    };
    uint8_t* out = outPixels.data();
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const uint8_t* a = at(2 * x, 2 * y);
            const uint8_t* b = at(2 * x + 1, 2 * y);
            const uint8_t* d = at(2 * x, 2 * y + 1);
            const uint8_t* e = at(2 * x + 1, 2 * y + 1);
            // Adding 2 rounds to nearest: 0, 0, 1, 1 gives 4 / 4 = 1, not 0.
            for (int k = 0; k < c; ++k) *out++ = static_cast<uint8_t>((a[k] + b[k] + d[k] + e[k] + 2) / 4);
        }
    // The view borrows outPixels, so it lasts only as long as that storage does.
    return {outPixels.data(), w, h, c};
}

int MipLevelCount(int width, int height) {
    int levels = 1;
    // 5 x 3 steps through 5, 2, 1: three levels.
    for (int size = std::max(width, height); size > 1; size /= 2) ++levels;
    return levels;
}

}  // namespace engine
