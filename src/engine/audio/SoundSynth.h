#pragma once
// The game's sounds, made at start-up from small recipes (tones, sweeps, noise, envelopes): no sound files.
// Each is short, soft at both ends (no clicks), peaks at kSynthPeak so that several can overlap without
// clipping, and is made the same way every run.
#include <array>
#include <memory>
#include <string_view>

#include "engine/audio/AudioClip.h"

namespace engine {

enum class BuiltinSound { Jump, Land, Plus, Minus, Trap, Tap, Win, Lose, Click, Count };

inline constexpr float kSynthPeak = 0.7f;

// "jump", "land", "plus", "minus", "trap", "tap", "win", "lose", "click".
std::string_view BuiltinSoundName(BuiltinSound sound);
std::unique_ptr<AudioClip> SynthesizeSound(BuiltinSound sound, int sampleRate);

// All the built-in sounds at one sample rate, made once and kept for the program's life.
class SoundLibrary {
public:
    explicit SoundLibrary(int sampleRate = 48000);

    const AudioClip& Get(BuiltinSound sound) const { return *clips_[static_cast<size_t>(sound)]; }
    // By name; null for a name that is not one of the built-in sounds.
    const AudioClip* Find(std::string_view name) const;

private:
    std::array<std::unique_ptr<AudioClip>, static_cast<size_t>(BuiltinSound::Count)> clips_;
};

}  // namespace engine
