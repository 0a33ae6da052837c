#pragma once
// PCG32 (XSH-RR variant): 64 bits of state, 32-bit output, a selectable stream.
// Written out here rather than taken from <random> so that a seed gives the same
// numbers with every compiler and standard library.
#include <cstdint>

namespace engine {

class Pcg32 {
public:
    Pcg32(uint64_t initialState, uint64_t stream) { Seed(initialState, stream); }

    void Seed(uint64_t initialState, uint64_t stream) {
        state_ = 0;
        increment_ = (stream << 1u) | 1u;  // the increment must be odd
        Step();
        state_ += initialState;
        Step();
    }

    uint32_t NextUint() {
        const uint64_t old = state_;
        Step();
        const auto shifted = static_cast<uint32_t>(((old >> 18u) ^ old) >> 27u);
        const auto rotation = static_cast<uint32_t>(old >> 59u);
        return (shifted >> rotation) | (shifted << ((32u - rotation) & 31u));
    }

private:
    void Step() { state_ = state_ * 6364136223846793005ull + increment_; }

    uint64_t state_ = 0;
    uint64_t increment_ = 1;
};

}  // namespace engine
