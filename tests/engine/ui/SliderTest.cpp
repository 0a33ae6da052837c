/*
 * Drives a slider by pointer frames and by direct calls, then reads its value, the notifications
 * it sent and the rectangle of its fill. The track starts at x = 100 and is 400 wide for a range
 * of 0 to 10, so a pointer at x stands for (x - 100) / 40.
 */
#include "engine/ui/Slider.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "UiTestScene.h"

namespace engine {
namespace {

using namespace engine::test;

// Members initialise in the order they are declared, so the track must come before the slider and
// the fill that use it. The listener captures `this`, so a scene must stay where it was built.
struct SliderScene : UiScene {
    Image* track = AddImage("Slider", nullptr, {100, 100}, {400, 40});
    Slider* slider = track->gameObject()->AddComponent<Slider>();
    Image* fill = AddImage("Fill", track->transform(), {100, 100}, {0, 0});
    std::vector<float> changes;
    SliderScene() {
        slider->minValue = 0;
        slider->maxValue = 10;
        slider->fillRect = fill->rectTransform();
        slider->onValueChanged.AddListener([this](float v) { changes.push_back(v); });
        // One frame with the pointer up, so that the first held frame of a test counts as a new
        // press.
        test::Frame(engine, pointer, {0, 0}, false);
    }
    void Frame(Vector2 p, bool held) { test::Frame(engine, pointer, p, held); }
};

TEST(Slider, ThePointerSetsTheValueAlongTheTrackWhileDragging) {
    SliderScene ui;
    ui.Frame({200, 120}, true);   // a quarter of the way
    EXPECT_FLOAT_EQ(ui.slider->value(), 2.5f);
    ui.Frame({400, 120}, true);   // three quarters
    EXPECT_FLOAT_EQ(ui.slider->value(), 7.5f);
    ui.Frame({900, 900}, true);   // beyond the end: clamped, even off the slider
    EXPECT_FLOAT_EQ(ui.slider->value(), 10);
    // Letting go must not notify again: the list below still has just the three values from the
    // drag.
    ui.Frame({900, 900}, false);
    EXPECT_EQ(ui.changes, (std::vector<float>{2.5f, 7.5f, 10}));
    EXPECT_EQ(ui.fill->rectTransform()->GetScreenRect(), (Rect{100, 100, 400, 40}));
}

TEST(Slider, TheFillFollowsTheValue) {
    SliderScene ui;
    ui.slider->SetValue(5);
    // 5 of 10 is half the track, so 200 of its 400 pixels.
    EXPECT_EQ(ui.fill->rectTransform()->GetScreenRect(), (Rect{100, 100, 200, 40}));
}

TEST(Slider, SettingValuesClampsRoundsAndNotifiesOnlyOnChange) {
    struct Case {
        const char* what;
        bool wholeNumbers;
        float set;
        float expected;
        size_t notifications;
    };
    const Case cases[] = {
        {"inside the range", false, 3.25f, 3.25f, 1},
        {"below the minimum", false, -4, 0, 0},  // clamped to 0, which it already holds
        {"above the maximum", false, 40, 10, 1},
        {"whole numbers round", true, 3.6f, 4, 1},
        {"not a number is ignored", false, std::nanf(""), 0, 0},
    };
    for (const Case& c : cases) {
        // A new scene for each case, so every one starts at 0 with an empty list of changes.
        SliderScene ui;
        ui.slider->wholeNumbers = c.wholeNumbers;
        ui.slider->SetValue(c.set);
        EXPECT_FLOAT_EQ(ui.slider->value(), c.expected) << c.what;
        EXPECT_EQ(ui.changes.size(), c.notifications) << c.what;
    }
}

TEST(Slider, ANonInteractableSliderIgnoresThePointer) {
    SliderScene ui;
    ui.slider->interactable = false;
    // On an interactable slider this press would give (300 - 100) / 40 = 5.
    ui.Frame({300, 120}, true);
    EXPECT_FLOAT_EQ(ui.slider->value(), 0);
}

TEST(Slider, SetValueWithoutNotifyMovesTheValueSilently) {
    SliderScene ui;
    ui.slider->SetValueWithoutNotify(6);
    EXPECT_FLOAT_EQ(ui.slider->value(), 6);
    EXPECT_TRUE(ui.changes.empty());
}

}  // namespace
}  // namespace engine
