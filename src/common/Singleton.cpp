/*
 * Holds the parts of the singleton base that do not depend on T: readable type names and the quit
 * notice.
 */
#include "common/Singleton.h"
#include "engine/core/Scene.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

std::string SingletonBase::FullTypeName(const std::type_info& type) {
    int status = 0;
    // The demangler returns a malloc'd buffer, so it must be released with free, not delete.
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                     std::free);
    return status == 0 && demangled ? std::string(demangled.get()) : std::string(type.name());
}

void SingletonBase::NotifyApplicationQuit() {
    if (!engine::Engine::Exists()) return;
    std::vector<SingletonBase*> found;
    for (const auto& scene : engine::Engine::Get().scenes()) scene->FindObjectsOfType(found, /*includeInactive=*/true);
    for (SingletonBase* singleton : found) {
        // The flag goes up before the hook, so a hook asking for its own type's Instance gets
        // null.
        singleton->MarkShuttingDown();
        singleton->OnApplicationQuit();
    }
}
