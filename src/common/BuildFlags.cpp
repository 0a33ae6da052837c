/*
 * Resolves the build kind, where a set override wins over the compiled-in value, and gates the
 * overlay on it.
 */
#include "common/BuildFlags.h"

namespace Korvane {

bool BuildFlags::isDevelopmentBuild() {
    if (developmentOverride_) return *developmentOverride_;
#if TILELEAP_DEVELOPMENT_BUILD
    return true;
#else
    return false;
#endif
}

void BuildFlags::OverrideDevelopmentBuild(std::optional<bool> value) { developmentOverride_ = value; }

bool BuildFlags::debugDrawOverlay() { return overlayRequested_ && isDevelopmentBuild(); }

// Stores only the request; the build kind is checked at each read.
void BuildFlags::SetDebugDrawOverlay(bool on) { overlayRequested_ = on; }

}  // namespace Korvane
