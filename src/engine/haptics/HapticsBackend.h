#pragma once
// Where haptic requests end up: a device (controller rumble) or a recorder in tests.
#include "engine/haptics/HapticTypes.h"

namespace engine {

class HapticsBackend {
public:
    virtual ~HapticsBackend() = default;
    virtual void PlayPattern(HapticTypes type) = 0;
    // intensity and sharpness in 0..1, duration in seconds; values arrive already clamped.
    virtual void PlayContinuous(float intensity, float sharpness, float duration) = 0;
    virtual void Stop() = 0;
};

}  // namespace engine
