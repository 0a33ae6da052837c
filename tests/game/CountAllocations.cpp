// The game tests count allocations: their steady frames must make none.
#include "support/InstallAllocationCounter.h"
