#pragma once
// The simulator's seeds. A race's random source is seeded from the run's seed and the level's number, spread so that
// neighbouring levels and neighbouring run seeds do not start from neighbouring states.
#include <cstdint>

// A 32-bit mix in which every input bit stirs every output bit.
uint32_t MixBits(uint32_t x);

// The random source's seed for level `number` (1-based) in a run seeded `runSeed`.
uint32_t LevelSeed(uint32_t runSeed, int number);
