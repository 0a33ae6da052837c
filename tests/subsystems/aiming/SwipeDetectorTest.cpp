// The swipe detector: four-way swipes past the threshold, the reference moving on after each report, and the
// release-only mode.
#include "subsystems/aiming/SwipeDetector.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/input/ScriptedInput.h"

namespace {

using engine::Vector2;

// Compares with the exact unit vectors, so a direction that is scaled or diagonal becomes "?" and
// spoils the expected string.
std::string Letter(Vector2 direction) {
    if (direction == Vector2{0, 1}) return "U";
    if (direction == Vector2{0, -1}) return "D";
    if (direction == Vector2{-1, 0}) return "L";
    if (direction == Vector2{1, 0}) return "R";
    return "?";
}

class SwipeDetectorTest : public ::testing::Test {
protected:
    engine::Engine engine;
    engine::ScriptedInput input;
    Korvane::Vector2Channel onSwipe;
    std::string reported;
    SwipeDetector* detector = nullptr;

    // The listener adds one letter for each report, so the string records how many swipes came and
    // in which order, not just the last one.
    SwipeDetectorTest() {
        input.Install();
        detector = engine.activeScene().CreateGameObject("Swipes")->AddComponent<SwipeDetector>();
        detector->onSwipe = &onSwipe;
        onSwipe.AddListener([this](Vector2 d) { reported += Letter(d); });
    }
    // A touch from `from` through each point, one frame per point, lifted in the frame after.
    void Stroke(Vector2 from, const std::vector<Vector2>& points) {
        input.TouchDown(1, from);
        engine.Tick(1 / 60.f);
        for (Vector2 p : points) {
            input.TouchMove(1, p);
            engine.Tick(1 / 60.f);
        }
        input.TouchUp(1);
        engine.Tick(1 / 60.f);
        // A further frame with no touch separates this stroke from the next, which uses finger id
        // 1 again.
        engine.Tick(1 / 60.f);
    }
};

TEST_F(SwipeDetectorTest, EachStrokeReportsTheSwipesOfItsDominantAxis) {
    struct Case {
        const char* name;
        bool afterRelease;
        std::vector<Vector2> points;  // from (100, 100)
        std::string expected;
    };
    // The cases fix the threshold at 20 and make it strict: 100 to 120 reports nothing, 100 to 121
    // reports "U". In the last case the whole stroke is 60 across and 50 up, hence a single "R";
    // judged point by point it would have been "UUR".
    const std::vector<Case> cases = {
        {"up", false, {{100, 130}}, "U"},
        {"down", false, {{95, 60}}, "D"},
        {"left", false, {{70, 105}}, "L"},
        {"right", false, {{125, 90}}, "R"},
        {"exactly the threshold is not a swipe", false, {{100, 120}}, ""},
        {"equal travel on both axes is not a swipe", false, {{130, 130}}, ""},
        {"a long drag reports each further threshold", false, {{100, 125}, {100, 150}, {100, 175}}, "UUU"},
        {"the reference moves on: back down after up", false, {{100, 125}, {100, 100}}, "UD"},
        {"short steps add up from the reference", false, {{100, 110}, {100, 121}}, "U"},
        {"after release only the whole stroke counts", true, {{100, 125}, {100, 150}, {160, 150}}, "R"},
    };
    for (const Case& c : cases) {
        // Detector and string are shared by all cases, so the letters of the previous stroke must
        // go first, and the mode is set before the finger comes down.
        reported.clear();
        detector->detectSwipeAfterRelease = c.afterRelease;
        Stroke({100, 100}, c.points);
        EXPECT_EQ(reported, c.expected) << c.name;
    }
}

TEST_F(SwipeDetectorTest, WithNoChannelASwipeStillMovesTheReference) {
    detector->onSwipe = nullptr;
    input.TouchDown(1, {100, 100});
    engine.Tick(1 / 60.f);
    input.TouchMove(1, {100, 140});
    engine.Tick(1 / 60.f);
    // The finger is still down at this point: the position is taken during the drag, without
    // waiting for the lift.
    EXPECT_EQ(detector->fingerUpPos, Vector2(100, 140));
    EXPECT_EQ(reported, "");
}

}  // namespace
