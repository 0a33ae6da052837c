#pragma once
// On a virtual camera: shakes it through its noise channel. A request waits its delay, turns the noise up to the
// shake's gains and, after the shake's duration, turns both gains to 0. Requests are neither queued nor merged:
// each runs on its own, and each one's stop silences the noise at its own time.
//
// While the player's reduced-motion switch is on no shake starts, and one waiting out its delay does not begin;
// StopShake (which scene data attaches to the switch turning on) silences a shake under way at once.
#include "common/channels/SharedVariable.h"
#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "subsystems/camera/CameraShakeData.h"

namespace engine {
class NoiseChannel;
class VirtualCamera;
}  // namespace engine

class ShakeManager : public engine::Component {
public:
    const Korvane::BoolVariable* reducedMotion = nullptr;  // may be left out: shakes always run

    void Awake() override;
    void StartShake(const CameraShakeData* data);
    // Ends every shake under way or waiting: the noise is silenced now.
    void StopShake();

private:
    engine::Routine StartShakeWithDelay(engine::Ref<const CameraShakeData> data);
    bool motionReduced() const { return reducedMotion && reducedMotion->Value(); }
    void Stop();

    engine::VirtualCamera* _virtualCamera = nullptr;
    engine::NoiseChannel* _noiseChannel = nullptr;
};
