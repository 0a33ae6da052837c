/*
 * Appends each haptic call to one list in the order received, so that a test can compare the whole
 * sequence.
 */
#pragma once
// A back end that only remembers what it was asked, for tests.
#include <vector>

#include "engine/haptics/HapticsBackend.h"

namespace engine {

// One recorded call; the fields its kind does not use hold zero or None.
struct HapticCall {
    enum class Kind { Pattern, Continuous, Stop };
    Kind kind = Kind::Pattern;
    HapticTypes type = HapticTypes::None;  // patterns only
    float intensity = 0;                   // continuous only
    float sharpness = 0;
    float duration = 0;
};

class HapticsRecorder final : public HapticsBackend {
public:
    void PlayPattern(HapticTypes type) override { calls_.push_back({HapticCall::Kind::Pattern, type, 0, 0, 0}); }
    void PlayContinuous(float intensity, float sharpness, float duration) override {
        // Stored exactly as received, so any clamping seen here was done by the caller.
        calls_.push_back({HapticCall::Kind::Continuous, HapticTypes::None, intensity, sharpness, duration});
    }
    void Stop() override { calls_.push_back({HapticCall::Kind::Stop, HapticTypes::None, 0, 0, 0}); }

    // A reference to the live list: later calls show up in it, and Clear empties it.
    const std::vector<HapticCall>& calls() const { return calls_; }
    void Clear() { calls_.clear(); }

private:
    std::vector<HapticCall> calls_;
};

}  // namespace engine
