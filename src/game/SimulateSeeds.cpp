/*
 * Seeds go through reversible unsigned steps, so distinct inputs never collide and zero stays
 * zero.
 */
#include "game/SimulateSeeds.h"

uint32_t MixBits(uint32_t x) {
    x ^= x >> 16;
    x *= 0x7FEB352Du;
    x ^= x >> 15;
    x *= 0x846CA68Bu;
    x ^= x >> 16;
    return x;
}

uint32_t LevelSeed(uint32_t runSeed, int number) {
    return MixBits(runSeed ^ (static_cast<uint32_t>(number) * 0x9E3779B9u));
}
