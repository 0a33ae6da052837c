/*
 * The named patterns share one path, StartVibration, which reads the switch at each call; the loop
 * calls go straight to the haptics service.
 */
#include "subsystems/feedback/VibrationBehaviour.h"

#include "engine/haptics/Haptics.h"
#include "engine/log/Log.h"

namespace Korvane::Managers {

// The service is switched on once; the player's switch is applied per call.
void VibrationBehaviour::Start() { engine::Haptics::SetHapticsActive(true); }

void VibrationBehaviour::StartVibration(engine::HapticTypes type) {
    if (!vibrationStatus->Value()) return;
    engine::Haptics::PlayPattern(type);
    // Reached only with the switch on, so suppressed patterns leave no log entry.
    engine::Log::Info("Vibration {}", engine::HapticTypeName(type));
}

// Reads the three fields at call time, so an edit counts from the next StartLoop.
void VibrationBehaviour::StartLoop() { CustomLoop(loopInstensity, loopSharpness, loopDuration); }

void VibrationBehaviour::CustomLoop(float intensity, float sharpness, float duration) {
    engine::Haptics::PlayContinuous(intensity, sharpness, duration);
}

void VibrationBehaviour::StopLoop() { engine::Haptics::Stop(); }

}  // namespace Korvane::Managers
