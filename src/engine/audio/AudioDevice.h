#pragma once
// The sound card: opens SDL's default audio output (float samples, stereo) and feeds it from a mixer, which it
// then makes the game's mixer (Audio::SetMixer). If no device opens (no sound card, no driver) it writes one
// warning and the game runs on silently.
#include <cstdint>
#include <memory>

#include "engine/audio/AudioMixer.h"

namespace engine {

class AudioDevice {
public:
    explicit AudioDevice(int sampleRate = 48000);
    ~AudioDevice();
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

    bool isOpen() const { return device_ != 0; }
    // The mixer the device plays (sample rate as opened); exists even when the device did not open.
    AudioMixer& mixer() { return *mixer_; }

private:
    static void Callback(void* userdata, uint8_t* stream, int length);

    std::unique_ptr<AudioMixer> mixer_;
    uint32_t device_ = 0;
    bool subsystemReady_ = false;
};

}  // namespace engine
