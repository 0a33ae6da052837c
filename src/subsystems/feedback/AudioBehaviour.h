#pragma once
// Sounds for game moments: plays one clip of a SoundSet on an audio source, only while the sound switch is on.
#include "common/channels/SharedVariable.h"
#include "engine/core/Component.h"

namespace engine {
class AudioSource;
}  // namespace engine

namespace Korvane::Managers {

class SoundSet;

class AudioBehaviour : public engine::Component {
public:
    BoolVariable* audioStatus = nullptr;       // required
    engine::Ref<engine::AudioSource> audioSource;  // required

    void PlaySound(SoundSet* sound);
};

}  // namespace Korvane::Managers
