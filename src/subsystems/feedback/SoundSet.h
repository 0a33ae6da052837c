#pragma once
// A set of clips for one game moment; each play picks one of them at random, so repeated moments do not all sound
// the same. One-shot sets overlap whatever plays on the source; the others replace the source's clip.
#include <string>
#include <vector>

#include "common/channels/EventChannel.h"
#include "common/channels/SharedList.h"
#include "engine/core/Object.h"

namespace engine {
class AudioClip;
}  // namespace engine

namespace Korvane::Managers {

class SoundSet : public engine::Object {
public:
    std::string tag;  // for the designer only
    std::vector<const engine::AudioClip*> soundsElements;  // must not be empty
    bool isOnePlayShoot = false;
    float volume = 1.0f;  // 0..1

    // One clip of the set, each equally likely.
    const engine::AudioClip* GetSound() const;
};

}  // namespace Korvane::Managers

namespace Korvane {
using SoundSetChannel = EventChannel<Managers::SoundSet*>;
using SoundSetList = SharedList<Managers::SoundSet*>;
}  // namespace Korvane
