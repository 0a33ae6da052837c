/*
 * Filters haptic requests through the active switch and range checks before handing them to the
 * back end.
 */
#include "engine/haptics/Haptics.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

float Clamp01(float value) {
    // std::clamp would pass NaN through, since its comparisons are false for it.
    if (std::isnan(value)) return 0;
    return std::clamp(value, 0.0f, 1.0f);
}

}  // namespace

void Haptics::PlayPattern(HapticTypes type) {
    if (!backend_ || !active_) return;
    const int index = static_cast<int>(type);
    if (type == HapticTypes::None || index < 0 || index >= kHapticTypeCount) return;
    backend_->PlayPattern(type);
}

void Haptics::PlayContinuous(float intensity, float sharpness, float duration) {
    if (!backend_ || !active_) return;
    // Negated so that NaN is dropped too.
    if (!(duration > 0)) return;
    backend_->PlayContinuous(Clamp01(intensity), Clamp01(sharpness), duration);
}

// Does not look at the active switch, so a haptic begun before switching off can still be ended.
void Haptics::Stop() {
    if (!backend_) return;
    backend_->Stop();
}

}  // namespace engine
