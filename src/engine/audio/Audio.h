#pragma once
// The game's sound output: the mixer that audio sources play through. The audio device sets it when a sound
// device opened; with none (no sound card, or tests that do not set one) sources play nothing, quietly.
namespace engine {

class AudioMixer;

class Audio {
public:
    static AudioMixer* mixer() { return mixer_; }
    static void SetMixer(AudioMixer* mixer) { mixer_ = mixer; }

private:
    static inline AudioMixer* mixer_ = nullptr;
};

}  // namespace engine
