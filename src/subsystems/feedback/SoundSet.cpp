/*
 * Draws a fresh index on each call, so the same clip can come twice in a row.
 */
#include "subsystems/feedback/SoundSet.h"

#include "engine/random/Random.h"

namespace Korvane::Managers {

const engine::AudioClip* SoundSet::GetSound() const {
    const int index = engine::Random::Range(0, static_cast<int>(soundsElements.size()));
    return soundsElements[static_cast<size_t>(index)];
}

}  // namespace Korvane::Managers
