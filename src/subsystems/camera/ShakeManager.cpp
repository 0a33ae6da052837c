/*
 * Drives the noise channel's gains over time: StartShake launches a coroutine that waits, sets the
 * gains and schedules Stop, which zeroes them. The channel is found in Awake; before that
 * StartShake does nothing.
 */
#include "subsystems/camera/ShakeManager.h"

#include "engine/core/GameObject.h"
#include "engine/vcam/NoiseChannel.h"
#include "engine/vcam/VirtualCamera.h"

void ShakeManager::Awake() {
    _virtualCamera = GetComponent<engine::VirtualCamera>();
    _noiseChannel = GetComponent<engine::NoiseChannel>();
}

void ShakeManager::StartShake(const CameraShakeData* data) {
    if (!data || !_noiseChannel || motionReduced()) return;
    StartCoroutine(StartShakeWithDelay(data));
}

void ShakeManager::StopShake() {
    StopAllCoroutines();
    // Both cancels are needed: coroutines hold the shakes still waiting, the invoke holds the end
    // of one already running. The name must match the one given to Invoke.
    CancelInvoke("Stop");
    if (_noiseChannel) Stop();
}

engine::Routine ShakeManager::StartShakeWithDelay(engine::Ref<const CameraShakeData> data) {
    co_await engine::WaitForSeconds{data->delay};
    // The asset may have gone with its owner while the delay ran.
    const CameraShakeData* shake = data.Get();
    if (!shake || motionReduced()) co_return;
    _noiseChannel->amplitudeGain = shake->amplitudeGain;
    _noiseChannel->frequencyGain = shake->frequencyGain;
    Invoke("Stop", shake->Duration, &ShakeManager::Stop);
}

void ShakeManager::Stop() {
    _noiseChannel->amplitudeGain = 0;
    _noiseChannel->frequencyGain = 0;
}
