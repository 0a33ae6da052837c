#include "game/RandomInputPlayer.h"

#include <algorithm>

#include "engine/core/Scene.h"
#include "engine/input/ScriptedInput.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/SimulateAutopilot.h"
#include "game/SimulateSeeds.h"

namespace {
// px kept clear around every button, so that a press near an edge does not catch it either.
constexpr float kButtonMargin = 24.0f;
// Tries at a random point before the player settles for the autopilot's own, which lies off the buttons.
constexpr int kPointTries = 32;

// How often each gesture comes, out of 100.
constexpr int kPauseShare = 30;
constexpr int kTapShare = 25;
constexpr int kDragShare = 35;  // the rest are bursts of taps
// Drags that turn the racer freely; the others stay nearly upright, as a player aiming along the track drags, so
// that races last long enough to meet the rules' later moments.
constexpr int kSidewaysDragShare = 20;
constexpr float kUprightDragSlant = 0.03f;  // of the screen's width, either way

// Frames, at 60 a second.
constexpr int kLongestPause = 120;
constexpr int kLongestHold = 10;
constexpr int kShortestDrag = 2;
constexpr int kLongestDrag = 60;
constexpr int kFewestBurstTaps = 5;
constexpr int kMostBurstTaps = 40;
constexpr int kShortestBurstGap = 2;
constexpr int kLongestBurstGap = 5;

bool Inside(const std::vector<engine::Rect>& rects, engine::Vector2 point) {
    return std::any_of(rects.begin(), rects.end(), [point](const engine::Rect& r) { return r.Contains(point); });
}
}  // namespace

RandomInputPlayer::RandomInputPlayer(uint32_t seed, engine::Vector2 screenSize, std::vector<engine::Rect> keepOut)
    : state_(seed), screen_(screenSize), keepOut_(std::move(keepOut)) {
    for (engine::Rect& r : keepOut_)
        r = {r.x - kButtonMargin, r.y - kButtonMargin, r.width + 2 * kButtonMargin, r.height + 2 * kButtonMargin};
}

uint32_t RandomInputPlayer::Draw() {
    state_ += 0x9E3779B9u;  // a counter through the mix: every draw independent of the last
    return MixBits(state_);
}

int RandomInputPlayer::Between(int min, int max) {
    return min + static_cast<int>(Draw() % static_cast<uint32_t>(max - min + 1));
}

engine::Vector2 RandomInputPlayer::PointOffTheButtons() {
    for (int attempt = 0; attempt < kPointTries; ++attempt) {
        const engine::Vector2 point{static_cast<float>(Between(0, static_cast<int>(screen_.x) - 1)),
                                    static_cast<float>(Between(0, static_cast<int>(screen_.y) - 1))};
        if (!Inside(keepOut_, point)) return point;
    }
    return kAutopilotTapPoint;
}

RandomGesture RandomInputPlayer::Next() {
    RandomGesture g;
    const int roll = Between(0, 99);
    if (roll < kPauseShare) {
        g.kind = RandomGesture::Kind::Pause;
        g.frames = Between(1, kLongestPause);
    } else if (roll < kPauseShare + kTapShare) {
        g.kind = RandomGesture::Kind::Tap;
        g.from = PointOffTheButtons();
        g.frames = Between(1, kLongestHold);
    } else if (roll < kPauseShare + kTapShare + kDragShare) {
        g.kind = RandomGesture::Kind::Drag;
        g.from = PointOffTheButtons();
        g.to = PointOffTheButtons();
        if (Between(0, 99) >= kSidewaysDragShare) {
            const int slant = static_cast<int>(kUprightDragSlant * screen_.x);
            g.to.x = std::clamp(g.from.x + static_cast<float>(Between(-slant, slant)), 0.0f, screen_.x - 1);
            if (Inside(keepOut_, g.to)) g.to = g.from;
        }
        g.frames = Between(kShortestDrag, kLongestDrag);
    } else {
        g.kind = RandomGesture::Kind::TapBurst;
        g.from = PointOffTheButtons();
        g.count = Between(kFewestBurstTaps, kMostBurstTaps);
        g.frames = Between(kShortestBurstGap, kLongestBurstGap);
    }
    return g;
}

void RandomInputPlayer::Play(engine::ScriptedInput& input) {
    if (input.queuedFrames() > 0) return;
    const RandomGesture g = Next();
    switch (g.kind) {
        case RandomGesture::Kind::Pause: input.QueueIdleFrames(g.frames); break;
        case RandomGesture::Kind::Tap:
            input.QueueTap(g.from, g.frames);
            ++taps_;
            break;
        case RandomGesture::Kind::Drag:
            input.QueueDrag(g.from, g.to, g.frames);
            ++drags_;
            break;
        case RandomGesture::Kind::TapBurst:
            for (int i = 0; i < g.count; ++i) {
                input.QueueTap(g.from, 1);
                input.QueueIdleFrames(g.frames);
            }
            taps_ += g.count;
            break;
    }
}

std::vector<engine::Rect> ButtonRects(const engine::Scene& scene) {
    std::vector<engine::Button*> buttons;
    scene.FindObjectsOfType(buttons);
    std::vector<engine::Rect> rects;
    for (const engine::Button* button : buttons)
        if (const auto* rect = button->GetComponent<engine::RectTransform>()) rects.push_back(rect->GetScreenRect());
    return rects;
}
