#include "engine/audio/SoundSynth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>

namespace engine {
namespace {

enum class Wave { Sine, Triangle, Square, Noise };

// A deterministic noise source of its own, so making sounds never moves the game's random sequence.
class Noise {
public:
    float Next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return static_cast<float>(state_) / 2147483648.0f - 1.0f;
    }

private:
    uint32_t state_ = 0x9E3779B9u;
};

// Adds one partial to the buffer: a wave gliding from f0 to f1 (exponentially, as pitch is heard), starting at
// `start` seconds for `length` seconds, with a short attack and an exponential decay of `decay` per second.
struct Partial {
    float start = 0;
    float length = 0.1f;
    float f0 = 440;
    float f1 = 440;
    Wave wave = Wave::Sine;
    float amplitude = 1;
    float decay = 8;
    float attack = 0.004f;
};

class Builder {
public:
    explicit Builder(int rate) : rate_(rate) {}

    Builder& Add(const Partial& p) {
        const size_t first = static_cast<size_t>(p.start * static_cast<float>(rate_));
        const size_t count = static_cast<size_t>(p.length * static_cast<float>(rate_));
        if (buffer_.size() < first + count) buffer_.resize(first + count, 0.0f);
        // The pitch and the decay move by one factor each sample, so the loop needs no pow or exp: the sounds are
        // made at every start.
        const double glide = count > 1 ? std::pow(static_cast<double>(p.f1) / static_cast<double>(p.f0),
                                                  1.0 / static_cast<double>(count - 1))
                                        : 1.0;
        const double fade = std::exp(-static_cast<double>(p.decay) / rate_);
        double phase = 0, frequency = p.f0, decay = 1;
        for (size_t i = 0; i < count; ++i, frequency *= glide, decay *= fade) {
            const float t = static_cast<float>(i) / static_cast<float>(rate_);
            phase += frequency / rate_;
            phase -= std::floor(phase);
            const float x = static_cast<float>(phase);
            float value = 0;
            switch (p.wave) {
                case Wave::Sine: value = std::sin(2 * std::numbers::pi_v<float> * x); break;
                case Wave::Triangle: value = 1 - 4 * std::abs(x - 0.5f); break;
                case Wave::Square: value = x < 0.5f ? 0.6f : -0.6f; break;
                case Wave::Noise: value = noise_.Next(); break;
            }
            const float attack = p.attack > 0 ? std::min(1.0f, t / p.attack) : 1.0f;
            const float envelope = attack * static_cast<float>(decay);
            buffer_[first + i] += value * envelope * p.amplitude;
        }
        return *this;
    }

    // Fades both ends (so no sound starts or stops with a click) and scales the loudest sample to the peak.
    std::vector<float> Finish() {
        const size_t fadeIn = std::min(buffer_.size(), static_cast<size_t>(rate_ / 500));   // 2 ms
        const size_t fadeOut = std::min(buffer_.size(), static_cast<size_t>(rate_ / 200));  // 5 ms
        for (size_t i = 0; i < fadeIn; ++i) buffer_[i] *= static_cast<float>(i) / static_cast<float>(fadeIn);
        for (size_t i = 0; i < fadeOut; ++i)
            buffer_[buffer_.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(fadeOut);
        float peak = 0;
        for (float s : buffer_) peak = std::max(peak, std::abs(s));
        if (peak > 0)
            for (float& s : buffer_) s *= kSynthPeak / peak;
        return std::move(buffer_);
    }

private:
    int rate_;
    std::vector<float> buffer_;
    Noise noise_;
};

// Note frequencies used below, in Hz.
constexpr float kC4 = 261.63f, kEb4 = 311.13f, kG4 = 392.00f, kC5 = 523.25f, kE5 = 659.26f, kG5 = 783.99f,
                kA5 = 880.00f, kC6 = 1046.50f, kE6 = 1318.51f;

std::vector<float> Make(BuiltinSound sound, int rate) {
    Builder b(rate);
    switch (sound) {
        case BuiltinSound::Jump:  // a rising spring
            b.Add({0, 0.18f, 320, 900, Wave::Triangle, 1, 10});
            b.Add({0, 0.18f, 640, 1800, Wave::Sine, 0.25f, 14});
            break;
        case BuiltinSound::Land:  // a soft thump: a falling low tone and a puff of noise
            b.Add({0, 0.16f, 150, 55, Wave::Sine, 1, 18});
            b.Add({0, 0.04f, 1, 1, Wave::Noise, 0.35f, 60, 0.001f});
            break;
        case BuiltinSound::Plus:  // two bright notes going up
            b.Add({0, 0.09f, kA5, kA5, Wave::Sine, 1, 14});
            b.Add({0.08f, 0.22f, kE6, kE6, Wave::Sine, 1, 10});
            b.Add({0.08f, 0.22f, 2 * kE6, 2 * kE6, Wave::Sine, 0.2f, 16});
            break;
        case BuiltinSound::Minus:  // two duller notes going down
            b.Add({0, 0.11f, kE5, kE5, Wave::Square, 0.7f, 12});
            b.Add({0.1f, 0.22f, 440, 415, Wave::Square, 0.7f, 9});
            break;
        case BuiltinSound::Trap:  // a metal snap: a burst, a low buzz and a ringing partial
            b.Add({0, 0.05f, 1, 1, Wave::Noise, 0.8f, 50, 0.001f});
            b.Add({0, 0.22f, 220, 180, Wave::Square, 0.6f, 14});
            b.Add({0, 0.3f, 1750, 1750, Wave::Sine, 0.35f, 12});
            break;
        case BuiltinSound::Tap:  // a short high blip
            b.Add({0, 0.05f, 1500, 1400, Wave::Sine, 1, 60, 0.002f});
            break;
        case BuiltinSound::Win:  // a rising major arpeggio ending on a held note
            b.Add({0.00f, 0.12f, kC5, kC5, Wave::Triangle, 1, 8});
            b.Add({0.11f, 0.12f, kE5, kE5, Wave::Triangle, 1, 8});
            b.Add({0.22f, 0.12f, kG5, kG5, Wave::Triangle, 1, 8});
            b.Add({0.33f, 0.45f, kC6, kC6, Wave::Triangle, 1, 4});
            b.Add({0.33f, 0.45f, 2 * kC6, 2 * kC6, Wave::Sine, 0.15f, 6});
            break;
        case BuiltinSound::Lose:  // a falling minor line that sags at the end
            b.Add({0.00f, 0.19f, kG4, kG4, Wave::Triangle, 1, 5});
            b.Add({0.18f, 0.19f, kEb4, kEb4, Wave::Triangle, 1, 5});
            b.Add({0.36f, 0.5f, kC4, kC4 * 0.94f, Wave::Triangle, 1, 3.5f});
            break;
        case BuiltinSound::Click:  // a tiny tick for buttons
            b.Add({0, 0.015f, 2500, 2500, Wave::Sine, 1, 200, 0.0005f});
            b.Add({0, 0.006f, 1, 1, Wave::Noise, 0.3f, 300, 0.0005f});
            break;
        case BuiltinSound::Count:
            break;
    }
    return b.Finish();
}

}  // namespace

std::string_view BuiltinSoundName(BuiltinSound sound) {
    static constexpr std::array<std::string_view, static_cast<size_t>(BuiltinSound::Count)> kNames = {
        "jump", "land", "plus", "minus", "trap", "tap", "win", "lose", "click"};
    const size_t index = static_cast<size_t>(sound);
    return index < kNames.size() ? kNames[index] : std::string_view{};
}

std::unique_ptr<AudioClip> SynthesizeSound(BuiltinSound sound, int sampleRate) {
    const int rate = sampleRate > 0 ? sampleRate : 48000;
    return std::make_unique<AudioClip>(std::string(BuiltinSoundName(sound)), rate, Make(sound, rate));
}

SoundLibrary::SoundLibrary(int sampleRate) {
    for (size_t i = 0; i < clips_.size(); ++i) clips_[i] = SynthesizeSound(static_cast<BuiltinSound>(i), sampleRate);
}

const AudioClip* SoundLibrary::Find(std::string_view name) const {
    for (const auto& clip : clips_)
        if (clip->name() == name) return clip.get();
    return nullptr;
}

}  // namespace engine
