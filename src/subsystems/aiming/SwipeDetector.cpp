/*
 * Turns the frame's touches into swipe events. Update hands them one by one to Track, which
 * records a start and a latest position in the two shared fields, and DetectSwipe compares these
 * and raises at most one direction per call.
 */
#include "subsystems/aiming/SwipeDetector.h"

#include <cmath>

void SwipeDetector::Update() {
    // The touches are read in place rather than copied into a fresh list, so that a frame allocates nothing.
    for (int i = 0; i < engine::Input::touchCount(); ++i) Track(engine::Input::GetTouch(i));
}

void SwipeDetector::Track(const engine::Touch& touch) {
    if (touch.phase == engine::TouchPhase::Began) {
        fingerUpPos = touch.position;
        // Both positions start out equal, so a tap that ends where it began measures no travel.
        fingerDownPos = touch.position;
    }
    if (touch.phase == engine::TouchPhase::Moved && !detectSwipeAfterRelease) {
        fingerDownPos = touch.position;
        DetectSwipe();
    }
    if (touch.phase == engine::TouchPhase::Ended) {
        fingerDownPos = touch.position;
        DetectSwipe();
    }
}

void SwipeDetector::DetectSwipe() {
    const float v = VerticalMoveValue();
    const float h = HorizontalMoveValue();
    // The travel must exceed the threshold and be strictly larger than on the other axis. With a
    // threshold of 20, a move of (5, 30) counts as vertical, while (25, 25) reports nothing and
    // keeps its reference.
    if (v > SWIPE_THRESHOLD && v > h) {
        const float dy = fingerDownPos.y - fingerUpPos.y;
        if (dy > 0)
            OnSwipeUp();
        else if (dy < 0)
            OnSwipeDown();
        fingerUpPos = fingerDownPos;
    } else if (h > SWIPE_THRESHOLD && h > v) {
        const float dx = fingerDownPos.x - fingerUpPos.x;
        if (dx > 0)
            OnSwipeRight();
        else if (dx < 0)
            OnSwipeLeft();
        fingerUpPos = fingerDownPos;
    }
}

float SwipeDetector::VerticalMoveValue() const { return std::fabs(fingerDownPos.y - fingerUpPos.y); }
float SwipeDetector::HorizontalMoveValue() const { return std::fabs(fingerDownPos.x - fingerUpPos.x); }

void SwipeDetector::OnSwipeUp() {
    if (onSwipe) onSwipe->Raise({0, 1});
}
void SwipeDetector::OnSwipeDown() {
    if (onSwipe) onSwipe->Raise({0, -1});
}
void SwipeDetector::OnSwipeLeft() {
    if (onSwipe) onSwipe->Raise({-1, 0});
}
void SwipeDetector::OnSwipeRight() {
    if (onSwipe) onSwipe->Raise({1, 0});
}
