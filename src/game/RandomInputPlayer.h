#pragma once
// The soak's player: a finger that drags and taps at random moments, whatever the race is doing (flights, traps,
// turns, the opponents' moves), so that the rules meet input they do not expect. It plays through the scripted
// input like any test, never presses where the interface has a button (the pause button above all: a paused race
// would only stand still), and makes the same gestures for the same seed.
//
//   RandomInputPlayer player(seed, screenSize, ButtonRects(scene));
//   every frame:  player.Play(app.input());  app.RunFrames(1);
#include <cstdint>
#include <vector>

#include "engine/math/Math.h"
#include "engine/ui/Rect.h"

namespace engine {
class ScriptedInput;
class Scene;
}  // namespace engine

struct RandomGesture {
    enum class Kind {
        Pause,     // the finger stays up for `frames` frames
        Tap,       // a press at `from` held for `frames` frames
        Drag,      // a press at `from`, `frames` frames moving to `to`, the release
        TapBurst,  // `count` quick taps at `from`, `frames` frames apart: enough, kept up, to break out of a trap
    };
    Kind kind = Kind::Pause;
    engine::Vector2 from{0, 0};  // px, origin bottom-left
    engine::Vector2 to{0, 0};
    int frames = 1;
    int count = 1;

    friend bool operator==(const RandomGesture&, const RandomGesture&) = default;
};

class RandomInputPlayer {
public:
    // `keepOut`: screen rectangles where no press may land (grown by a margin here).
    RandomInputPlayer(uint32_t seed, engine::Vector2 screenSize, std::vector<engine::Rect> keepOut);

    // The next gesture; the same seed gives the same gestures.
    RandomGesture Next();
    // When nothing is queued, queues the next gesture on `input`.
    void Play(engine::ScriptedInput& input);

    int drags() const { return drags_; }
    int taps() const { return taps_; }  // taps, counting each of a burst

private:
    uint32_t Draw();
    int Between(int min, int max);  // inclusive
    engine::Vector2 PointOffTheButtons();

    uint32_t state_;
    engine::Vector2 screen_;
    std::vector<engine::Rect> keepOut_;
    int drags_ = 0;
    int taps_ = 0;
};

// The screen rectangles of the scene's active buttons, where a press would work the interface instead of the race.
std::vector<engine::Rect> ButtonRects(const engine::Scene& scene);
