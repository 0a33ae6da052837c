#include "engine/app/LeakCheckPins.h"

#if defined(__SANITIZE_ADDRESS__)
#include <dlfcn.h>
#include <link.h>
#endif

namespace engine {

#if defined(__SANITIZE_ADDRESS__)

namespace {

int PinOne(dl_phdr_info* info, size_t /*size*/, void* /*unused*/) {
    // The program itself and the vDSO have no path; they are never unloaded anyway.
    const char* path = info->dlpi_name;
    if (!path || path[0] != '/') return 0;
    // NOLOAD: only take another reference to a module already there; NODELETE: dlclose never unmaps it.
    // The handle is dropped on purpose: the reference lasts until exit.
    (void)dlopen(path, RTLD_LAZY | RTLD_NOLOAD | RTLD_NODELETE);
    return 0;
}

}  // namespace

void PinLoadedLibrariesForLeakCheck() { dl_iterate_phdr(PinOne, nullptr); }

#else

void PinLoadedLibrariesForLeakCheck() {}

#endif

}  // namespace engine
