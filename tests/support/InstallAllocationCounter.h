#pragma once
// Installs the counting operator new in a test program; include in exactly one of its files.
#include "support/CountedAllocations.h"
#if TILELEAP_COUNTS_ALLOCATIONS
#include "support/AllocationCounter.h"
#endif
