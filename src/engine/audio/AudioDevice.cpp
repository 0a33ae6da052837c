/*
 * Connects a mixer to SDL's audio output. The constructor builds the mixer before touching SDL,
 * then publishes it through Audio only once a device is open. From there SDL calls back on its own
 * thread and the mixer fills each buffer directly.
 */
#include "engine/audio/AudioDevice.h"

#include <SDL.h>

#include "engine/audio/Audio.h"
#include "engine/log/Log.h"

namespace engine {
namespace {

constexpr int kChannels = 2;
constexpr Uint16 kBufferFrames = 1024;  // about 21 ms at 48 kHz

}  // namespace

AudioDevice::AudioDevice(int sampleRate) {
    mixer_ = std::make_unique<AudioMixer>(sampleRate, kChannels);
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Warning("Audio: no sound driver ({}); the game runs on without sound", SDL_GetError());
        return;
    }
    subsystemReady_ = true;

    SDL_AudioSpec want{};
    want.freq = mixer_->sampleRate();
    want.format = AUDIO_F32SYS;
    want.channels = kChannels;
    want.samples = kBufferFrames;
    want.callback = &AudioDevice::Callback;
    want.userdata = mixer_.get();
    SDL_AudioSpec have{};
    // No changes allowed: SDL converts to whatever the hardware wants, so the mixer's format always holds.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (device_ == 0) {
        Log::Warning("Audio: no sound device ({}); the game runs on without sound", SDL_GetError());
        return;
    }
    // SDL opens a device paused, so no callback runs until the unpause that follows.
    Audio::SetMixer(mixer_.get());
    SDL_PauseAudioDevice(device_, 0);
    Log::Info("Audio: playing on '{}' at {} Hz", SDL_GetCurrentAudioDriver(), want.freq);
}

AudioDevice::~AudioDevice() {
    if (Audio::mixer() == mixer_.get()) Audio::SetMixer(nullptr);
    // The mixer is freed only after this body ends, so closing here keeps a callback from reading
    // freed memory.
    if (device_ != 0) SDL_CloseAudioDevice(device_);  // waits for a callback in progress
    if (subsystemReady_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void AudioDevice::Callback(void* userdata, uint8_t* stream, int length) {
    auto* mixer = static_cast<AudioMixer*>(userdata);
    // The length is in bytes: 8192 bytes / (4 bytes * 2 channels) = 1024 frames.
    const int frames = length / static_cast<int>(sizeof(float) * kChannels);
    mixer->Mix(reinterpret_cast<float*>(stream), frames);
}

}  // namespace engine
