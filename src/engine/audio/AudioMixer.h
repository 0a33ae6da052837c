#pragma once
// Mixes a fixed set of voices into interleaved float frames. The game thread starts and stops voices; the audio
// thread calls Mix. Both sides take one short lock, and Mix allocates nothing.
//
// A voice belongs to an owner (an audio source) whose volume and mute apply to all its voices, on top of each
// voice's own gain. When every voice is busy, a new sound takes the slot of the one that started first.
#include <array>
#include <cstdint>
#include <mutex>

namespace engine {

class AudioClip;

struct VoiceHandle {
    uint32_t slot = 0;
    uint32_t generation = 0;  // 0: no voice
    explicit operator bool() const { return generation != 0; }
};

class AudioMixer {
public:
    static constexpr int kVoiceCount = 32;

    explicit AudioMixer(int sampleRate = 48000, int channels = 2);

    int sampleRate() const { return sampleRate_; }
    int channels() const { return channels_; }

    // Starts `clip` from its beginning. An empty clip plays nothing (the handle is empty).
    VoiceHandle Play(const AudioClip& clip, float gain, uint32_t owner, bool loop = false);
    void Stop(VoiceHandle voice);
    void StopOwner(uint32_t owner);
    void StopClip(const AudioClip* clip);
    void SetGain(VoiceHandle voice, float gain);
    void SetOwnerVolume(uint32_t owner, float volume, bool muted);
    bool IsPlaying(VoiceHandle voice) const;
    int activeVoiceCount() const;

    // Overwrites `frames` interleaved frames of `channels()` samples, clamped to -1..1. Voices that reach their
    // end free their slot. Called by the audio thread (or by hand in tests).
    void Mix(float* out, int frames);

    // Scales everything; 0..1.
    void SetMasterVolume(float volume);

private:
    struct Voice {
        const AudioClip* clip = nullptr;
        const float* samples = nullptr;
        int64_t frameCount = 0;
        double position = 0;  // in clip frames
        double step = 1;      // clip frames per output frame (resampling)
        float gain = 1;
        float ownerVolume = 1;
        bool muted = false;
        bool loop = false;
        bool active = false;
        uint32_t owner = 0;
        uint32_t generation = 0;
        uint64_t startOrder = 0;
    };

    Voice* Find(VoiceHandle voice);
    const Voice* Find(VoiceHandle voice) const;

    const int sampleRate_;
    const int channels_;
    mutable std::mutex mutex_;
    std::array<Voice, kVoiceCount> voices_{};
    uint32_t nextGeneration_ = 1;
    uint64_t nextStartOrder_ = 1;
    float masterVolume_ = 1;
};

}  // namespace engine
