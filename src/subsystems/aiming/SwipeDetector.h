#pragma once
// Reports four-way swipes of the touches on a 2-vector channel: (0, 1) up, (0, -1) down, (-1, 0) left, (1, 0)
// right. Each report moves the reference to the finger, so one long drag reports again every further threshold.
// It takes no part in aiming.
#include "common/channels/EventChannel.h"
#include "engine/core/Component.h"
#include "engine/input/Input.h"

class SwipeDetector : public engine::Component {
public:
    engine::Vector2 fingerDownPos{0, 0};  // px, the latest position of the tracked touch
    engine::Vector2 fingerUpPos{0, 0};    // px, where the touch began or the last swipe was reported
    bool detectSwipeAfterRelease = false;  // judge only the travel from the touch's start to its end
    float SWIPE_THRESHOLD = 20.0f;         // px along the dominant axis, to be exceeded
    Korvane::Vector2Channel* onSwipe = nullptr;

    void Update() override;

private:
    void Track(const engine::Touch& touch);
    void DetectSwipe();
    float VerticalMoveValue() const;
    float HorizontalMoveValue() const;
    void OnSwipeUp();
    void OnSwipeDown();
    void OnSwipeLeft();
    void OnSwipeRight();
};
