#pragma once
// Mipmap levels made on the CPU: each texel of the next level is the mean of a 2 x 2 block of the one above, as a
// GPU's generated mipmaps are. Software GL drivers carry out glGenerateMipmap by compiling and running blit
// shaders, which costs tens of milliseconds at start; halving here costs well under one.
#include <cstdint>
#include <vector>

namespace engine {

struct ImageView {
    const uint8_t* pixels = nullptr;
    int width = 0;
    int height = 0;
    int channels = 4;  // bytes per texel, one per channel
};

// The next level of `image` (half the size, rounded down, at least 1 x 1) into `outPixels`; with an odd size the
// last row or column of the larger level is left out, as GL's own reduction does.
ImageView HalveImage(const ImageView& image, std::vector<uint8_t>& outPixels);

// How many levels a full chain of this size has, the image itself included (1 for 1 x 1).
int MipLevelCount(int width, int height);

}  // namespace engine
