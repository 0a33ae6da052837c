// The drag input: the smoothed per-frame displacement of the primary pointer, published every frame.
#include "subsystems/aiming/InputManager.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Engine.h"
#include "engine/input/ScriptedInput.h"

namespace {

using engine::Vector2;

class InputManagerTest : public ::testing::Test {
protected:
    engine::Engine engine;
    engine::ScriptedInput input;
    // Starts away from zero, so a frame that publishes nothing cannot pass for one that publishes
    // zero.
    Korvane::Vector2Variable inputDirection{Vector2{9, 9}};
    InputManager* manager = nullptr;

    InputManagerTest() {
        input.Install();
        // Displacement is measured as a share of the screen, so the size must be fixed for the
        // expected values to hold.
        input.SetScreenSize({500, 1000});
        manager = engine.activeScene().CreateGameObject("Input")->AddComponent<InputManager>();
        manager->inputDirection = &inputDirection;
    }
    Vector2 Frame() {
        engine.Tick(1 / 60.f);
        return inputDirection.Value();
    }
};

void ExpectNear(Vector2 actual, Vector2 expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-6f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-6f) << what;
}

TEST_F(InputManagerTest, ADragPublishesTheSmoothedFingerSpeedAndAReleasePublishesZero) {
    // The screen is 500 x 1000 px, so 50 px across and 100 px up is a tenth of the screen on both axes.
    struct Step {
        const char* what;
        enum { Press, Move, Release, Idle } action;
        Vector2 position;
        Vector2 expected;
    };
    // A moving frame adds kSmoothing times the gap to the raw speed. The 0.85 in the table is 1 -
    // kSmoothing, so with 0.15 first is 0.015, second is 0.015 + 0.185 * 0.15 = 0.04275, and one
    // resting frame leaves 0.0363.
    const float s = InputManager::kSmoothing;
    const float first = 0.1f * s;
    const float second = first + (0.2f - first) * s;  // a faster frame: a fifth of the screen
    const std::vector<Step> steps = {
        {"idle frames publish zero", Step::Idle, {}, {0, 0}},
        {"the press frame publishes the previous value", Step::Press, {100, 100}, {0, 0}},
        {"the first moving frame takes a share of the raw speed", Step::Move, {150, 200}, {first, first}},
        {"the next moving frame closes part of the gap", Step::Move, {250, 400}, {second, second}},
        {"a finger at rest decays the value", Step::Idle, {}, {second * 0.85f, second * 0.85f}},
        {"and keeps decaying, never to zero", Step::Idle, {}, {second * 0.85f * 0.85f, second * 0.85f * 0.85f}},
        {"a release publishes zero in that frame", Step::Release, {}, {0, 0}},
        {"after the release it stays zero", Step::Idle, {}, {0, 0}},
        {"a new press starts from zero again", Step::Press, {0, 0}, {0, 0}},
        {"dragging left and down is negative", Step::Move, {-50, -100}, {-first, -first}},
    };
    // The steps are one continuous session: expected values build on the rows before, so a row
    // cannot be moved or dropped alone. Idle sends no input and just runs a frame.
    for (const Step& step : steps) {
        if (step.action == Step::Press) input.Press(step.position);
        if (step.action == Step::Move) input.MoveTo(step.position);
        if (step.action == Step::Release) input.Release();
        ExpectNear(Frame(), step.expected, step.what);
    }
}

// The smoothed value lives in the manager and can be read through published(), so a missing
// variable stops only the publishing. 500 px is the full width, a raw speed of 1, and the first
// share of it is kSmoothing itself.
TEST_F(InputManagerTest, WithNoVariableBoundItStillTracksTheDrag) {
    manager->inputDirection = nullptr;
    input.Press({0, 0});
    engine.Tick(1 / 60.f);
    input.MoveTo({500, 0});
    engine.Tick(1 / 60.f);
    EXPECT_FLOAT_EQ(manager->published().x, InputManager::kSmoothing);
}

// A mask of 0 has no layer bit set, so there is no layer an element could match on.
TEST_F(InputManagerTest, AnEmptyInterfaceLayerMaskMatchesNoElement) {
    manager->UILayer = engine::LayerMask{0};
    EXPECT_FALSE(manager->IsTappingAUIElement());
}

}  // namespace
