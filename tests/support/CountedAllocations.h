#pragma once
// Whether this program counts its heap allocations (counting::Allocations()): it does, through the operator new that
// one of its files installs with InstallAllocationCounter.h, except under AddressSanitizer, which keeps its own
// books on new and delete. Tests that assert a count skip themselves when TILELEAP_COUNTS_ALLOCATIONS is 0.
#if defined(__SANITIZE_ADDRESS__)
#define TILELEAP_COUNTS_ALLOCATIONS 0
#else
#define TILELEAP_COUNTS_ALLOCATIONS 1
#endif
#include "support/AllocationCount.h"
