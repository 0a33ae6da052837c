#pragma once
// Plays clips on the object it sits on, through the game's mixer (Audio::mixer()).
//
//   source->PlayOneShot(clip, 0.5f);           // on top of whatever plays; one-shots overlap
//   source->clip = other; source->volume = 0.8f; source->Play();  // replaces the source's own clip
//
// `volume` and `mute` apply to everything the source plays, one-shots included; changes take effect in the
// next frame (or at once through Play / PlayOneShot). Disabling or destroying the source stops its sounds.
// Without a mixer (no sound device) every call does nothing.
#include <cstdint>

#include "engine/audio/AudioMixer.h"
#include "engine/core/Component.h"

namespace engine {

class AudioClip;

class AudioSource final : public Component {
public:
    AudioSource();

    const AudioClip* clip = nullptr;
    float volume = 1;  // 0..1
    bool mute = false;
    bool loop = false;         // the source's own clip starts over when it ends
    bool playOnAwake = false;  // plays `clip` when the component first starts

    // Starts `clip` from its beginning; whatever the source's own clip was playing stops (one-shots go on).
    void Play();
    // Stops everything the source plays, one-shots included.
    void Stop();
    // Plays `oneShotClip` once on top of whatever plays, at volume × volumeScale.
    void PlayOneShot(const AudioClip* oneShotClip, float volumeScale = 1);
    // Whether the source's own clip (Play) is playing; one-shots do not count.
    bool isPlaying() const;

    void Start() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void PushVolume();

    uint32_t owner_;
    VoiceHandle voice_;
    float sentVolume_ = 1;
    bool sentMute_ = false;
};

}  // namespace engine
