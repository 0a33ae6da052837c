#pragma once
// Touch feedback for game moments: named haptic patterns, played only while the player's vibration switch is on,
// and a continuous vibration (which does not look at the switch). Handlers are attached in scene data.
#include "common/channels/SharedVariable.h"
#include "engine/core/Component.h"
#include "engine/haptics/HapticTypes.h"

namespace Korvane::Managers {

class VibrationBehaviour : public engine::Component {
public:
    BoolVariable* vibrationStatus = nullptr;  // required
    float loopInstensity = 0.2f;              // 0..1
    float loopSharpness = 0.75f;              // 0..1
    float loopDuration = 1.0f;                // seconds

    void Start() override;

    void Light() { StartVibration(engine::HapticTypes::LightImpact); }
    void Soft() { StartVibration(engine::HapticTypes::SoftImpact); }
    void Medium() { StartVibration(engine::HapticTypes::MediumImpact); }
    void Heavy() { StartVibration(engine::HapticTypes::HeavyImpact); }
    void Success() { StartVibration(engine::HapticTypes::Success); }
    void Failure() { StartVibration(engine::HapticTypes::Failure); }
    void Rigid() { StartVibration(engine::HapticTypes::RigidImpact); }
    void Selection() { StartVibration(engine::HapticTypes::Selection); }
    void Warning() { StartVibration(engine::HapticTypes::Warning); }
    void Custom(engine::HapticTypes type) { StartVibration(type); }

    void StartLoop();
    void CustomLoop(float intensity, float sharpness, float duration);
    void StopLoop();

protected:
    void StartVibration(engine::HapticTypes type);
};

}  // namespace Korvane::Managers
