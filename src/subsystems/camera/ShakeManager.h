#pragma once
// On a virtual camera: shakes it through its noise channel. A request waits its delay, turns the noise up to the
// shake's gains and, after the shake's duration, turns both gains to 0. Requests are neither queued nor merged:
// each runs on its own, and each one's stop silences the noise at its own time.
#include "subsystems/camera/CameraShakeData.h"
#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace engine {
class NoiseChannel;
class VirtualCamera;
}  // namespace engine

class ShakeManager : public engine::Component {
public:
    void Awake() override;
    void StartShake(const CameraShakeData* data);

private:
    engine::Routine StartShakeWithDelay(engine::Ref<const CameraShakeData> data);
    void Stop();

    engine::VirtualCamera* _virtualCamera = nullptr;
    engine::NoiseChannel* _noiseChannel = nullptr;
};
