#pragma once
// One flip-book sequence of the tutorial: pictures in order, each held for a number of frames of a 30-per-second
// animation, and a caption. The position in the sequence lives in the asset, so every user of it shares it.
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/ui/Sprite.h"

namespace Korvane::Managers {

class TutorialType : public engine::Object {
public:
    static constexpr float kFramesPerSecond = 30.0f;

    std::vector<engine::SpriteRef> sprites;  // at least one
    std::vector<float> times;                // frames at 30 per second, one per picture
    int index = -1;                          // the picture handed out last; -1 none yet
    std::string text;

    // The next picture (wrapping to the first after the last), how long it stays in seconds, and the caption.
    void GetSprite(engine::SpriteRef& outSprite, float& outTime, std::string& outText);
    void Reset() { index = -1; }
};

}  // namespace Korvane::Managers
