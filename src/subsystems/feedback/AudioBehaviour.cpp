/*
 * Leaves before drawing a clip when the switch is off, so a muted call uses no random number.
 */
#include "subsystems/feedback/AudioBehaviour.h"

#include "engine/audio/AudioSource.h"
#include "subsystems/feedback/SoundSet.h"

namespace Korvane::Managers {

void AudioBehaviour::PlaySound(SoundSet* sound) {
    if (!audioStatus->Value()) return;
    const engine::AudioClip* clip = sound->GetSound();
    engine::AudioSource* source = audioSource.Get();
    if (sound->isOnePlayShoot) {
        source->PlayOneShot(clip, sound->volume);
        return;
    }
    // Unlike the one-shot path, this leaves the clip and volume set on the source.
    source->clip = clip;
    source->volume = sound->volume;
    source->Play();
}

}  // namespace Korvane::Managers
