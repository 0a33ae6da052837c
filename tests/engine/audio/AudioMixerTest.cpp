// The mixer and audio sources, mixed by hand into buffers: one-shots overlap, Play replaces, volumes scale,
// finished voices free their slots, mute silences, and the built-in sounds are sound.
#include "engine/audio/AudioMixer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/SoundSynth.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/log/LogCapture.h"

namespace engine {
namespace {

constexpr int kRate = 1000;  // small numbers: one frame is a millisecond

// A flat clip makes each voice's share readable from the sum: 0.25 and 0.5 mix to 0.75. The caller
// owns the clip and passes it on as a raw pointer, so it has to keep it while the sound is needed.
std::unique_ptr<AudioClip> Constant(float value, int frames, int rate = kRate) {
    return std::make_unique<AudioClip>("constant", rate, std::vector<float>(static_cast<size_t>(frames), value));
}

// Mixes `frames` stereo frames and returns the left channel (both channels always carry the same mono mix).
std::vector<float> MixLeft(AudioMixer& mixer, int frames) {
    // Frames are interleaved, left then right, so the buffer holds two floats per frame.
    std::vector<float> stereo(static_cast<size_t>(frames) * 2);
    mixer.Mix(stereo.data(), frames);
    std::vector<float> left(static_cast<size_t>(frames));
    for (int f = 0; f < frames; ++f) {
        left[static_cast<size_t>(f)] = stereo[static_cast<size_t>(f) * 2];
        // Checked here on every frame, so each test that mixes through this helper also checks
        // that the channels agree.
        EXPECT_FLOAT_EQ(stereo[static_cast<size_t>(f) * 2 + 1], left[static_cast<size_t>(f)]);
    }
    return left;
}

// Installs its own mixer as the game's and plays through one source. The mixer is declared before
// the engine, so the engine and its sources are destroyed while the mixer still exists. The
// destructor takes the mixer out of Audio before any member goes.
class AudioSourceTest : public ::testing::Test {
protected:
    AudioSourceTest() {
        Audio::SetMixer(&mixer);
        source = engine.activeScene().CreateGameObject("Speaker")->AddComponent<AudioSource>();
    }
    ~AudioSourceTest() override { Audio::SetMixer(nullptr); }

    AudioMixer mixer{kRate, 2};
    Engine engine;
    // Belongs to its game object in the engine's scene and is not freed here.
    AudioSource* source = nullptr;
    // The lengths differ, 100 frames against 50, so a test can see one sound end while the other
    // goes on.
    std::unique_ptr<AudioClip> quarter = Constant(0.25f, 100);
    std::unique_ptr<AudioClip> half = Constant(0.5f, 50);
};

TEST_F(AudioSourceTest, OneShotsOverlapAndTheMixHoldsBoth) {
    source->PlayOneShot(quarter.get());
    source->PlayOneShot(half.get());
    EXPECT_EQ(mixer.activeVoiceCount(), 2);
    const std::vector<float> out = MixLeft(mixer, 120);
    EXPECT_FLOAT_EQ(out[0], 0.75f);
    EXPECT_FLOAT_EQ(out[49], 0.75f);
    EXPECT_FLOAT_EQ(out[50], 0.25f);  // the shorter one has ended
    EXPECT_FLOAT_EQ(out[99], 0.25f);
    // The longer clip's last frame is 99, so frame 100 is the first silent one.
    EXPECT_FLOAT_EQ(out[100], 0.0f);
}

TEST_F(AudioSourceTest, PlayReplacesTheSourcesOwnClipButLeavesOneShotsPlaying) {
    source->PlayOneShot(half.get());
    source->clip = quarter.get();
    source->Play();
    auto eighth = Constant(0.125f, 100);
    source->clip = eighth.get();
    source->volume = 1;
    source->Play();
    // The quarter clip gave way to the second Play. The start is then 0.5 + 0.125 = 0.625; had it
    // kept playing, it would be 0.875.
    EXPECT_EQ(mixer.activeVoiceCount(), 2);  // the one-shot and the new clip
    const std::vector<float> out = MixLeft(mixer, 60);
    EXPECT_FLOAT_EQ(out[0], 0.625f);
    // Frame 55 lies past the one-shot's 50 frames, so only the new clip is left.
    EXPECT_FLOAT_EQ(out[55], 0.125f);
    EXPECT_TRUE(source->isPlaying());
}

TEST_F(AudioSourceTest, VolumeAndVolumeScaleMultiply) {
    struct Case {
        float volume, scale, want;
    };
    // The expected value is 0.5 x volume x scale. A scale of -2 must give silence, not the wave
    // turned upside down.
    const Case cases[] = {{1, 1, 0.5f}, {0.5f, 1, 0.25f}, {1, 0.5f, 0.25f}, {0.5f, 0.5f, 0.125f}, {1, -2, 0}};
    for (const Case& c : cases) {
        source->volume = c.volume;
        source->PlayOneShot(half.get(), c.scale);
        EXPECT_FLOAT_EQ(MixLeft(mixer, 1)[0], c.want) << c.volume << " x " << c.scale;
        // Ends the one-shot, which has mixed just one of its 50 frames; otherwise the next case
        // would add to it.
        source->Stop();
    }
}

TEST_F(AudioSourceTest, AVolumeChangeReachesPlayingSoundsInTheNextFrame) {
    source->clip = quarter.get();
    source->Play();
    source->volume = 0.5f;
    // A change is promised to a playing sound only from the next frame on, so the tick has to come
    // before the mix.
    engine.Tick(1 / 60.f);
    EXPECT_FLOAT_EQ(MixLeft(mixer, 1)[0], 0.125f);
}

TEST_F(AudioSourceTest, AFinishedVoiceFreesItsSlot) {
    source->clip = half.get();
    source->Play();
    EXPECT_TRUE(source->isPlaying());
    MixLeft(mixer, 49);
    EXPECT_TRUE(source->isPlaying());
    // The slot is freed by the mix that reads the clip's last frame, 49 + 1 = 50, not by the one
    // after it.
    MixLeft(mixer, 1);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(mixer.activeVoiceCount(), 0);
}

TEST_F(AudioSourceTest, ALoopingClipStartsOverUntilStopped) {
    source->clip = half.get();
    source->loop = true;
    source->Play();
    // 160 frames are three passes of 50 and 10 more, so frame 155 is in the fourth pass.
    const std::vector<float> out = MixLeft(mixer, 160);
    EXPECT_FLOAT_EQ(out[155], 0.5f);
    EXPECT_TRUE(source->isPlaying());
    source->Stop();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_FLOAT_EQ(MixLeft(mixer, 1)[0], 0.0f);
}

TEST_F(AudioSourceTest, MuteSilencesEverythingWhileItKeepsPlaying) {
    source->mute = true;
    source->clip = quarter.get();
    source->Play();
    source->PlayOneShot(half.get());
    EXPECT_FLOAT_EQ(MixLeft(mixer, 10)[9], 0.0f);
    EXPECT_TRUE(source->isPlaying());
    source->mute = false;
    engine.Tick(1 / 60.f);
    // Both clips moved on by 10 frames while muted and are still within their lengths, so 0.25 +
    // 0.5 is heard at once.
    EXPECT_FLOAT_EQ(MixLeft(mixer, 1)[0], 0.75f);
}

TEST_F(AudioSourceTest, StopDisableAndDestroyStopEverythingTheSourcePlays) {
    // A second source shows whether a stop reaches too far. Its clip of 100 frames loses one frame
    // per round, so it sounds through all the rounds.
    AudioSource* other = engine.activeScene().CreateGameObject("Other")->AddComponent<AudioSource>();
    other->PlayOneShot(quarter.get());
    // Destroying the object has to come last, since source must not be used after it.
    const std::vector<std::function<void()>> stoppers = {
        [&] { source->Stop(); },
        [&] { source->SetEnabled(false); },
        [&] { DestroyImmediate(source->gameObject()); },
    };
    for (const auto& stop : stoppers) {
        // Undoes the disabling of the round before, so that the source can play again.
        source->SetEnabled(true);
        source->clip = half.get();
        source->Play();
        source->PlayOneShot(half.get());
        stop();
        EXPECT_EQ(mixer.activeVoiceCount(), 1) << "only the other source's sound is left";
        EXPECT_FLOAT_EQ(MixLeft(mixer, 1)[0], 0.25f);
    }
}

TEST_F(AudioSourceTest, PlayOnAwakeStartsTheClipAtTheFirstFrame) {
    AudioSource* music = engine.activeScene().CreateGameObject("Music")->AddComponent<AudioSource>();
    music->clip = quarter.get();
    music->playOnAwake = true;
    // Neither adding the component nor setting its fields starts the sound, so the clip can be
    // assigned after AddComponent.
    EXPECT_FALSE(music->isPlaying());
    engine.Tick(1 / 60.f);
    EXPECT_TRUE(music->isPlaying());
}

TEST_F(AudioSourceTest, WithoutAMixerEveryCallDoesNothing) {
    // Takes out the mixer that the fixture installed. That mixer is still alive, so the last check
    // can show that no call reached it.
    Audio::SetMixer(nullptr);
    source->clip = quarter.get();
    source->Play();
    source->PlayOneShot(half.get());
    source->Stop();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(mixer.activeVoiceCount(), 0);
}

TEST_F(AudioSourceTest, AMissingOrEmptyClipPlaysNothing) {
    // A clip without samples has nothing to mix and must not take up a voice.
    auto empty = std::make_unique<AudioClip>("empty", kRate, std::vector<float>{});
    source->PlayOneShot(nullptr);
    source->PlayOneShot(empty.get());
    source->clip = nullptr;
    source->Play();
    EXPECT_EQ(mixer.activeVoiceCount(), 0);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, DestroyingAClipStopsTheVoicesThatReadIt) {
    auto brief = Constant(0.5f, 100);
    source->PlayOneShot(brief.get());
    source->PlayOneShot(quarter.get());
    // The voice reads the clip's samples, so it has to stop before they are freed. The count drops
    // from 2 to 1 without a mix in between.
    brief.reset();
    EXPECT_EQ(mixer.activeVoiceCount(), 1);
    EXPECT_FLOAT_EQ(MixLeft(mixer, 1)[0], 0.25f);
}

TEST(AudioMixer, WhenEveryVoiceIsBusyTheOldestGivesWay) {
    AudioMixer mixer(kRate, 2);
    auto first = Constant(0.01f, 1000);
    auto later = Constant(0.02f, 1000);
    const VoiceHandle oldest = mixer.Play(*first, 1, 1);
    std::vector<VoiceHandle> rest;
    // Starts at 1 because the first clip already holds a voice; after the loop all kVoiceCount
    // voices are busy.
    for (int i = 1; i < AudioMixer::kVoiceCount; ++i) rest.push_back(mixer.Play(*later, 1, 1));
    const VoiceHandle extra = mixer.Play(*later, 1, 1);
    EXPECT_EQ(mixer.activeVoiceCount(), AudioMixer::kVoiceCount);
    EXPECT_FALSE(mixer.IsPlaying(oldest));
    EXPECT_TRUE(mixer.IsPlaying(extra));
    EXPECT_TRUE(mixer.IsPlaying(rest.front()));
    mixer.Stop(oldest);  // a stale handle stops nothing
    // The extra sound plays in the place the oldest gave up, so a handle that named only the slot
    // would have stopped it here.
    EXPECT_TRUE(mixer.IsPlaying(extra));
}

TEST(AudioMixer, ALoudMixIsClampedAndTheMasterVolumeScalesIt) {
    AudioMixer mixer(kRate, 2);
    auto loud = Constant(0.9f, 10);
    mixer.Play(*loud, 1, 1);
    mixer.Play(*loud, 1, 1);
    // 0.9 + 0.9 = 1.8 is cut to 1.0.
    EXPECT_FLOAT_EQ(MixLeft(mixer, 1)[0], 1.0f);
    mixer.SetMasterVolume(0.25f);
    // The master volume is applied before the limit: 1.8 x 0.25 = 0.45, whereas scaling the
    // clamped 1.0 would give 0.25.
    EXPECT_FLOAT_EQ(MixLeft(mixer, 1)[0], 0.45f);
}

TEST(AudioMixer, AClipAtAnotherRateIsResampledToKeepItsLength) {
    // The mixer runs at twice the clip's rate, so each sample covers two output frames and the one
    // between is the mean of its neighbours: 0 and 0.5 give 0.25. Four samples fill eight frames;
    // the last, 0.25, is halfway from 0.5 to silence.
    AudioMixer mixer(2 * kRate, 2);
    auto ramp = std::make_unique<AudioClip>("ramp", kRate, std::vector<float>{0.0f, 0.5f, 1.0f, 0.5f});
    mixer.Play(*ramp, 1, 1);
    const std::vector<float> out = MixLeft(mixer, 10);
    const std::vector<float> want = {0.0f, 0.25f, 0.5f, 0.75f, 1.0f, 0.75f, 0.5f, 0.25f, 0.0f, 0.0f};
    for (size_t i = 0; i < want.size(); ++i) EXPECT_FLOAT_EQ(out[i], want[i]) << i;
    EXPECT_EQ(mixer.activeVoiceCount(), 0);
}

TEST(SoundSynth, EveryBuiltinSoundIsShortSoftAtBothEndsAndPeaksAtTheSameLevel) {
    const SoundLibrary library(48000);
    // Count closes the enum and serves as the loop's bound, so a sound added before it is checked
    // as well.
    for (int i = 0; i < static_cast<int>(BuiltinSound::Count); ++i) {
        const BuiltinSound sound = static_cast<BuiltinSound>(i);
        const AudioClip& clip = library.Get(sound);
        const std::string name(BuiltinSoundName(sound));
        EXPECT_EQ(clip.name(), name);
        // Compares addresses: looking up by name must lead to the same clip object as looking up
        // by enum value.
        EXPECT_EQ(library.Find(name), &clip);
        EXPECT_EQ(clip.sampleRate(), 48000);
        EXPECT_GT(clip.length(), 0.01f) << name;
        EXPECT_LT(clip.length(), 1.0f) << name;
        float peak = 0;
        for (float s : clip.samples()) {
            // Needed before the peak: std::max(peak, NaN) keeps the old peak, so a NaN sample
            // would go unnoticed there.
            ASSERT_TRUE(std::isfinite(s)) << name;
            peak = std::max(peak, std::abs(s));
        }
        EXPECT_NEAR(peak, kSynthPeak, 1e-4f) << name;
        // A sound that starts or ends away from zero jumps against the silence around it, which is
        // heard as a click.
        EXPECT_LT(std::abs(clip.samples().front()), 0.01f) << name;
        EXPECT_LT(std::abs(clip.samples().back()), 0.01f) << name;
    }
    EXPECT_EQ(library.Find("applause"), nullptr);
}

TEST(SoundSynth, TheBuiltinSoundsAreDistinctAndTheSameEveryRun) {
    const SoundLibrary library(48000);
    const SoundLibrary again(48000);
    const int count = static_cast<int>(BuiltinSound::Count);
    for (int i = 0; i < count; ++i) {
        const auto& a = library.Get(static_cast<BuiltinSound>(i)).samples();
        // Compared exactly, without a tolerance: building the library twice must give the same
        // samples bit for bit in value.
        EXPECT_EQ(a, again.Get(static_cast<BuiltinSound>(i)).samples()) << i;
        // Starting at i + 1 takes each pair once and never compares a sound with itself, which
        // would give 1.
        for (int j = i + 1; j < count; ++j) {
            const auto& b = library.Get(static_cast<BuiltinSound>(j)).samples();
            // Normalised correlation over the common length: well below 1 for sounds that differ.
            const size_t n = std::min(a.size(), b.size());
            // Dividing the product sum ab by the root of both energies removes loudness: the same
            // wave at half volume still gives 1, and an inverted one gives -1, which is why the
            // absolute value is tested below.
            double ab = 0, aa = 0, bb = 0;
            for (size_t k = 0; k < n; ++k) {
                ab += a[k] * b[k];
                aa += a[k] * a[k];
                bb += b[k] * b[k];
            }
            // The small added term keeps the division defined if one sound is all zeros over the
            // common length.
            const double correlation = ab / std::sqrt(aa * bb + 1e-12);
            EXPECT_LT(std::abs(correlation), 0.9) << BuiltinSoundName(static_cast<BuiltinSound>(i)) << " vs "
                                                  << BuiltinSoundName(static_cast<BuiltinSound>(j));
        }
    }
}

TEST(AudioDeviceTest, TheDummyDriverOpensAndBecomesTheGamesMixer) {
    // The driver has to be chosen by whoever starts the tests; with another one the test stops
    // here, before it opens a device.
    ASSERT_STREQ(std::getenv("SDL_AUDIODRIVER") ? std::getenv("SDL_AUDIODRIVER") : "", "dummy");
    {
        AudioDevice device;
        EXPECT_TRUE(device.isOpen());
        EXPECT_EQ(Audio::mixer(), &device.mixer());
        // Built at the device's own rate. It is declared after the device, so its clips are
        // destroyed first, possibly while Jump is still playing.
        SoundLibrary library(device.mixer().sampleRate());
        device.mixer().Play(library.Get(BuiltinSound::Jump), 1, 1);
    }
    EXPECT_EQ(Audio::mixer(), nullptr);
}

TEST(AudioDeviceTest, SoundsStartAndStopSafelyWhileTheDeviceMixesOnItsOwnThread) {
    AudioDevice device;
    ASSERT_TRUE(device.isOpen());
    // Declared before the engine, so the clips outlive the source that points to them.
    const SoundLibrary library(device.mixer().sampleRate());
    Engine engine;
    AudioSource* source = engine.activeScene().CreateGameObject("Speaker")->AddComponent<AudioSource>();
    // The loop checks nothing itself; it makes calls overlap with the mixing thread. The steps of
    // 3, 7 and 11 share no factor, so muting, ticking and stopping meet in changing combinations.
    for (int i = 0; i < 2000; ++i) {
        const auto sound = static_cast<BuiltinSound>(i % static_cast<int>(BuiltinSound::Count));
        source->PlayOneShot(&library.Get(sound), 0.5f);
        source->clip = &library.Get(sound);
        source->Play();
        source->mute = (i % 3) == 0;
        if (i % 7 == 0) engine.Tick(1 / 60.f);
        if (i % 11 == 0) source->Stop();
    }
    source->Stop();
    // Read straight after Stop, so the voices must be freed by the call itself and not by the
    // device's next mix.
    EXPECT_EQ(device.mixer().activeVoiceCount(), 0);
}

TEST(AudioDeviceTest, WithoutASoundDeviceTheGameRunsOnSilentlyWithOneWarning) {
    // Copied before setenv changes the variable, so that the driver the other device tests need
    // can be put back.
    const std::string saved = std::getenv("SDL_AUDIODRIVER") ? std::getenv("SDL_AUDIODRIVER") : "";
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    // Starts before the device is opened and lasts past its end, so the single warning covers
    // opening, playing, ticking and closing together.
    LogCapture capture;
    {
        AudioDevice device;
        EXPECT_FALSE(device.isOpen());
        EXPECT_EQ(Audio::mixer(), nullptr);
        Engine engine;
        AudioSource* source = engine.activeScene().CreateGameObject("Speaker")->AddComponent<AudioSource>();
        // There is no mixer to ask for a rate here, so the library uses its default.
        SoundLibrary library;
        source->PlayOneShot(&library.Get(BuiltinSound::Win));
        engine.Tick(1 / 60.f);
    }
    setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
    EXPECT_EQ(capture.Count(LogLevel::Warning), 1);
    EXPECT_TRUE(capture.Contains(LogLevel::Warning, "without sound"));
}

}  // namespace
}  // namespace engine
