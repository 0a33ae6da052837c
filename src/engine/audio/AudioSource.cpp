/*
 * Turns a component's clip, volume and mute into mixer calls under an owner id of its own. Only
 * the voice started by Play is remembered; one-shots are reached through the owner id alone.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"

namespace engine {
namespace {

uint32_t NextOwnerId() {
    static uint32_t next = 1;
    return next++;
}

}  // namespace

AudioSource::AudioSource() : owner_(NextOwnerId()) {}

void AudioSource::PushVolume() {
    AudioMixer* mixer = Audio::mixer();
    if (!mixer) return;
    mixer->SetOwnerVolume(owner_, volume, mute);
    // Remembering what was sent lets Update skip the mixer and its lock while nothing changes.
    sentVolume_ = volume;
    sentMute_ = mute;
}

void AudioSource::Play() {
    AudioMixer* mixer = Audio::mixer();
    if (!mixer) return;
    mixer->Stop(voice_);
    voice_ = {};
    if (!clip) return;
    voice_ = mixer->Play(*clip, 1.0f, owner_, loop);
    // Must follow the mixer's Play, because SetOwnerVolume only reaches voices that are already
    // active.
    PushVolume();
}

void AudioSource::Stop() {
    if (AudioMixer* mixer = Audio::mixer()) mixer->StopOwner(owner_);
    voice_ = {};
}

void AudioSource::PlayOneShot(const AudioClip* oneShotClip, float volumeScale) {
    AudioMixer* mixer = Audio::mixer();
    if (!mixer || !oneShotClip) return;
    mixer->Play(*oneShotClip, volumeScale, owner_, false);
    PushVolume();
}

bool AudioSource::isPlaying() const {
    AudioMixer* mixer = Audio::mixer();
    return mixer && voice_ && mixer->IsPlaying(voice_);
}

void AudioSource::Start() {
    if (playOnAwake) Play();
}

void AudioSource::Update() {
    if (volume != sentVolume_ || mute != sentMute_) PushVolume();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::OnDestroy() { Stop(); }

}  // namespace engine
