// Sounds only while the sound switch is on; one-shot sets overlap, the others replace the source's clip; a set
// picks its clips at random from all of them.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/random/Random.h"
#include "subsystems/feedback/AudioBehaviour.h"
#include "subsystems/feedback/SoundSet.h"

using namespace engine;
using Korvane::BoolVariable;
using Korvane::Managers::AudioBehaviour;
using Korvane::Managers::SoundSet;

namespace {

// 48000 samples at a rate of 48000 make the one second. The tests do not tick after playing, so a
// voice has no time to run out before it is counted. The caller owns the clip.
std::unique_ptr<AudioClip> Tone(const char* name) {
    return std::make_unique<AudioClip>(name, 48000, std::vector<float>(48000, 0.25f));  // one second
}

class AudioBehaviourTest : public ::testing::Test {
protected:
    // The mixer is set before the source exists, and one tick runs so that the new components are
    // past their first frame when a test calls PlaySound.
    void SetUp() override {
        Audio::SetMixer(&mixer);
        GameObject* object = engine.activeScene().CreateGameObject("sound");
        source = object->AddComponent<AudioSource>();
        audio = object->AddComponent<AudioBehaviour>();
        audio->audioStatus = &soundOn;
        audio->audioSource = source;
        engine.Tick(1 / 60.0f);
    }
    // Runs before the fixture's members are destroyed, so Audio is not left pointing at a dead
    // mixer.
    void TearDown() override { Audio::SetMixer(nullptr); }

    // The set holds plain pointers and does not own its clips, so they must outlive it. The caller
    // keeps the returned set alive while it is in use.
    std::unique_ptr<SoundSet> Set(std::vector<const AudioClip*> clips, bool oneShot, float volume = 1) {
        auto set = std::make_unique<SoundSet>();
        set->soundsElements = std::move(clips);
        set->isOnePlayShoot = oneShot;
        set->volume = volume;
        return set;
    }

    // Declared before the engine, so it is built first and destroyed after the engine and its
    // sources.
    AudioMixer mixer;
    Engine engine;
    std::unique_ptr<AudioClip> hop = Tone("hop");
    std::unique_ptr<AudioClip> land = Tone("land");
    BoolVariable soundOn{true};
    AudioSource* source = nullptr;
    AudioBehaviour* audio = nullptr;
};

}  // namespace

TEST_F(AudioBehaviourTest, TwoOneShotsInQuickSuccessionOverlap) {
    auto set = Set({hop.get()}, /*oneShot=*/true, 0.5f);
    audio->PlaySound(set.get());
    audio->PlaySound(set.get());
    // Two voices show that the second call did not cut off the first, as playing through the
    // source's own clip would.
    EXPECT_EQ(mixer.activeVoiceCount(), 2);
    EXPECT_FALSE(source->isPlaying());  // one-shots are not the source's own clip
}

TEST_F(AudioBehaviourTest, ASetThatIsNotOneShotBecomesTheSourcesClipAndTheNextReplacesIt) {
    auto first = Set({hop.get()}, false, 0.4f);
    auto second = Set({land.get()}, false, 0.8f);
    audio->PlaySound(first.get());
    EXPECT_EQ(source->clip, hop.get());
    EXPECT_FLOAT_EQ(source->volume, 0.4f);
    EXPECT_TRUE(source->isPlaying());
    audio->PlaySound(second.get());
    EXPECT_EQ(source->clip, land.get());
    EXPECT_FLOAT_EQ(source->volume, 0.8f);
    // One voice, not two: starting the second clip ended the first, although no tick passed
    // between the calls.
    EXPECT_EQ(mixer.activeVoiceCount(), 1);
}

TEST_F(AudioBehaviourTest, WithSoundOffNothingIsPickedOrPlayed) {
    soundOn.SetValue(false);
    auto set = Set({hop.get(), land.get()}, false);
    Random::InitState(7);
    // Finds the first value that seed 7 gives. Reading it uses it up, so the generator is seeded
    // again before PlaySound.
    const float next = [] {
        Random::InitState(7);
        return Random::value();
    }();
    Random::InitState(7);
    audio->PlaySound(set.get());
    EXPECT_EQ(mixer.activeVoiceCount(), 0);
    EXPECT_EQ(source->clip, nullptr);
    // A random pick between the two clips would have advanced the generator, and this draw would
    // then be the second value of the sequence.
    EXPECT_EQ(Random::value(), next);  // no draw was taken
}

// One voice means the call made with sound off was dropped, not held back until the switch came
// on, and that the component did not keep an earlier state of the switch.
TEST_F(AudioBehaviourTest, TheSwitchIsReadAtEachCall) {
    auto set = Set({hop.get()}, true);
    soundOn.SetValue(false);
    audio->PlaySound(set.get());
    soundOn.SetValue(true);
    audio->PlaySound(set.get());
    EXPECT_EQ(mixer.activeVoiceCount(), 1);
}

TEST(SoundSet, AOneClipSetAlwaysGivesThatClipAndALargerSetGivesEachOfItsClips) {
    auto a = Tone("a"), b = Tone("b"), c = Tone("c");
    SoundSet single;
    single.soundsElements = {a.get()};
    SoundSet three;
    three.soundsElements = {a.get(), b.get(), c.get()};
    Random::InitState(42);
    std::set<const AudioClip*> seen;
    // With an even pick, the chance that 200 draws miss a given one of three clips is (2/3)^200,
    // practically zero. The fixed seed makes the run repeatable.
    for (int i = 0; i < 200; ++i) {
        EXPECT_EQ(single.GetSound(), a.get());
        seen.insert(three.GetSound());
    }
    EXPECT_EQ(seen, (std::set<const AudioClip*>{a.get(), b.get(), c.get()}));
}
