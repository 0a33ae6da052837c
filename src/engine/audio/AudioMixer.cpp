/*
 * Keeps a fixed table of voices that the game thread fills and the audio thread drains. Play
 * claims a slot and returns a handle of slot and generation, which the other calls check through
 * Find, so a handle to a replaced sound has no effect. Mix walks the same table, resamples each
 * active voice and adds it to the output. One mutex guards the voices and the master volume.
 */
#include "engine/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioClip.h"

namespace engine {
namespace {

// NaN, infinity and negative values become 0. There is no upper limit here, so a gain of 2 doubles
// the samples.
float SafeLevel(float value) { return std::isfinite(value) ? std::max(0.0f, value) : 0.0f; }

}  // namespace

AudioMixer::AudioMixer(int sampleRate, int channels)
    : sampleRate_(sampleRate > 0 ? sampleRate : 48000), channels_(channels > 0 ? channels : 2) {}

VoiceHandle AudioMixer::Play(const AudioClip& clip, float gain, uint32_t owner, bool loop) {
    // Mix relies on a frame count above zero: a looping voice wraps its position with fmod by that
    // count.
    if (clip.frameCount() == 0) return {};
    std::lock_guard lock(mutex_);
    Voice* slot = nullptr;
    for (Voice& v : voices_)
        if (!v.active) {
            slot = &v;
            break;
        }
    if (!slot)  // all busy: the sound that started first gives way
        slot = &*std::min_element(voices_.begin(), voices_.end(),
                                  [](const Voice& a, const Voice& b) { return a.startOrder < b.startOrder; });

    // Keep the owner's current volume for its new voice.
    float ownerVolume = 1;
    bool muted = false;
    // The claimed slot is skipped because it may still hold the voice being replaced. If the owner
    // has no other active voice, the new one starts unmuted at volume 1.
    for (const Voice& v : voices_)
        if (v.active && v.owner == owner && &v != slot) {
            ownerVolume = v.ownerVolume;
            muted = v.muted;
            break;
        }

    Voice& v = *slot;
    v.clip = &clip;
    v.samples = clip.samples().data();
    v.frameCount = clip.frameCount();
    v.position = 0;
    // A 24000 Hz clip in a 48000 Hz mixer gets step 0.5, so each clip frame spans two output
    // frames.
    v.step = static_cast<double>(clip.sampleRate()) / sampleRate_;
    v.gain = SafeLevel(gain);
    v.ownerVolume = ownerVolume;
    v.muted = muted;
    v.loop = loop;
    v.active = true;
    v.owner = owner;
    v.generation = nextGeneration_++;
    // On wrap-around 0 is skipped, since a handle with generation 0 counts as empty.
    if (nextGeneration_ == 0) nextGeneration_ = 1;
    v.startOrder = nextStartOrder_++;
    return {static_cast<uint32_t>(slot - voices_.data()), v.generation};
}

// Takes no lock itself: callers already hold the mutex, which is not recursive.
AudioMixer::Voice* AudioMixer::Find(VoiceHandle voice) {
    if (!voice || voice.slot >= voices_.size()) return nullptr;
    Voice& v = voices_[voice.slot];
    return (v.active && v.generation == voice.generation) ? &v : nullptr;
}

const AudioMixer::Voice* AudioMixer::Find(VoiceHandle voice) const {
    return const_cast<AudioMixer*>(this)->Find(voice);
}

void AudioMixer::Stop(VoiceHandle voice) {
    std::lock_guard lock(mutex_);
    if (Voice* v = Find(voice)) v->active = false;
}

void AudioMixer::StopOwner(uint32_t owner) {
    std::lock_guard lock(mutex_);
    for (Voice& v : voices_)
        if (v.owner == owner) v.active = false;
}

void AudioMixer::StopClip(const AudioClip* clip) {
    std::lock_guard lock(mutex_);
    // Finished voices match too, as they keep their clip pointer until the slot is reused. Since
    // Mix holds the same lock, it cannot be reading the samples once this returns.
    for (Voice& v : voices_)
        if (v.clip == clip) {
            v.active = false;
            v.clip = nullptr;
            v.samples = nullptr;
        }
}

void AudioMixer::SetGain(VoiceHandle voice, float gain) {
    std::lock_guard lock(mutex_);
    if (Voice* v = Find(voice)) v->gain = SafeLevel(gain);
}

void AudioMixer::SetOwnerVolume(uint32_t owner, float volume, bool muted) {
    std::lock_guard lock(mutex_);
    for (Voice& v : voices_)
        if (v.active && v.owner == owner) {
            v.ownerVolume = SafeLevel(volume);
            v.muted = muted;
        }
}

bool AudioMixer::IsPlaying(VoiceHandle voice) const {
    std::lock_guard lock(mutex_);
    return Find(voice) != nullptr;
}

int AudioMixer::activeVoiceCount() const {
    std::lock_guard lock(mutex_);
    return static_cast<int>(std::count_if(voices_.begin(), voices_.end(), [](const Voice& v) { return v.active; }));
}

void AudioMixer::SetMasterVolume(float volume) {
    std::lock_guard lock(mutex_);
    masterVolume_ = std::min(1.0f, SafeLevel(volume));
}

void AudioMixer::Mix(float* out, int frames) {
    const int channels = channels_;
    std::fill(out, out + static_cast<int64_t>(frames) * channels, 0.0f);
    std::lock_guard lock(mutex_);
    for (Voice& v : voices_) {
        if (!v.active) continue;
        // A muted voice still runs through the loop at level 0, so its position moves on and
        // unmuting picks it up further along.
        const float level = v.muted ? 0.0f : v.gain * v.ownerVolume * masterVolume_;
        for (int f = 0; f < frames; ++f) {
            if (v.position >= static_cast<double>(v.frameCount)) {
                if (!v.loop) {
                    v.active = false;
                    break;
                }
                // Keeping the remainder avoids a jump at the seam: with 100 frames, position 100.5
                // wraps to 0.5.
                v.position = std::fmod(v.position, static_cast<double>(v.frameCount));
            }
            // Linear interpolation between neighbouring frames (exact when no resampling is needed).
            const int64_t i = static_cast<int64_t>(v.position);
            const float t = static_cast<float>(v.position - static_cast<double>(i));
            const float a = v.samples[i];
            // At position 2.5 between samples 0.2 and 0.6 the result is 0.4. After the last frame
            // a loop blends towards its first sample, and other voices towards silence.
            const float b = (i + 1 < v.frameCount) ? v.samples[i + 1] : (v.loop ? v.samples[0] : 0.0f);
            const float sample = (t == 0 ? a : a + (b - a) * t) * level;
            for (int c = 0; c < channels; ++c) out[static_cast<int64_t>(f) * channels + c] += sample;
            v.position += v.step;
        }
        // Frees a voice that ended exactly with this buffer now, so IsPlaying does not report it
        // until the next Mix.
        if (v.active && !v.loop && v.position >= static_cast<double>(v.frameCount)) v.active = false;
    }
    // Clamping waits for the full sum: two voices at 0.7 add up to 1.4 and come out as 1.
    for (int64_t s = 0; s < static_cast<int64_t>(frames) * channels; ++s) out[s] = std::clamp(out[s], -1.0f, 1.0f);
}

}  // namespace engine
