#include "engine/audio/AudioClip.h"

#include "engine/audio/Audio.h"
#include "engine/audio/AudioMixer.h"

namespace engine {

AudioClip::AudioClip(std::string name, int sampleRate, std::vector<float> samples)
    : name_(std::move(name)), sampleRate_(sampleRate > 0 ? sampleRate : 1), samples_(std::move(samples)) {}

AudioClip::~AudioClip() {
    // A voice must never read samples that are gone.
    if (AudioMixer* mixer = Audio::mixer()) mixer->StopClip(this);
}

}  // namespace engine
