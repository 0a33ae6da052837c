/*
 * Moves a shared index one step per call and hands out that picture, its time and the caption.
 */
#include "subsystems/ui/TutorialType.h"

namespace Korvane::Managers {

void TutorialType::GetSprite(engine::SpriteRef& outSprite, float& outTime, std::string& outText) {
    // From the initial -1, the first call yields picture 0.
    ++index;
    if (index > static_cast<int>(sprites.size()) - 1) index = 0;
    outSprite = sprites[static_cast<size_t>(index)];
    outTime = times[static_cast<size_t>(index)] / kFramesPerSecond;
    outText = text;
}

}  // namespace Korvane::Managers
