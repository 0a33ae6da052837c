#pragma once
// The haptics service the game calls: typed patterns, continuous haptics and stop.
// It forwards to one back end (set by the app, or a recorder in tests); with none set every call is dropped.
//   Haptics::SetHapticsActive(true);
//   Haptics::PlayPattern(HapticTypes::LightImpact);
//   Haptics::PlayContinuous(0.2f, 0.75f, 1.0f);
#include "engine/haptics/HapticsBackend.h"

namespace engine {

class Haptics {
public:
    static void SetBackend(HapticsBackend* backend) { backend_ = backend; }
    static HapticsBackend* backend() { return backend_; }

    // The global switch; while off every call is dropped. On by default.
    static void SetHapticsActive(bool active) { active_ = active; }
    static bool hapticsActive() { return active_; }

    // None plays nothing (it is the "no pattern" value), and neither does a number outside the list.
    static void PlayPattern(HapticTypes type);
    // Intensity and sharpness are clamped to 0..1; a duration of zero or less (or not a number) plays nothing.
    static void PlayContinuous(float intensity, float sharpness, float duration);
    static void Stop();

private:
    static inline HapticsBackend* backend_ = nullptr;
    static inline bool active_ = true;
};

}  // namespace engine
