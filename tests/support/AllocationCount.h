#pragma once
// The number of heap allocations so far, counted by the operator new of AllocationCounter.h (which one file of the
// program includes).
#include <atomic>

namespace counting {
inline std::atomic<long long> gAllocations{0};
inline long long Allocations() { return gAllocations.load(std::memory_order_relaxed); }
}  // namespace counting
