// The tuning panel: each slider's value goes to its own shared float and shows on its own label as plain decimals.
#include "subsystems/aiming/SliderHandler.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"

namespace {

// One handler serves all the cases, so each must overwrite the floats and labels left by the one
// before. The two sliders carry different values in every case, which makes a swapped float or
// label show up.
TEST(SliderHandlerTest, EachSliderWritesItsFloatAndShowsItsValueInPlainDecimals) {
    engine::Engine engine;
    engine::Scene& scene = engine.activeScene();
    Korvane::FloatVariable material, zDelta;
    auto part = [&](const char* name) { return scene.CreateGameObject(name); };
    engine::GameObject* panel = part("Panel");
    auto* materialSlider = part("MaterialSlider")->AddComponent<engine::Slider>();
    auto* zDeltaSlider = part("ZDeltaSlider")->AddComponent<engine::Slider>();
    auto* materialText = part("MaterialText")->AddComponent<engine::TextLabel>();
    auto* zDeltaText = part("ZDeltaText")->AddComponent<engine::TextLabel>();
    // The range has to contain every value in the table, from -2.25 up to 10, and is set before
    // any value is.
    for (engine::Slider* s : {materialSlider, zDeltaSlider}) {
        s->minValue = -10;
        s->maxValue = 10;
    }
    auto* handler = panel->AddComponent<SliderHandler>();
    handler->material = &material;
    handler->zDelta = &zDelta;
    handler->materialSlider = materialSlider;
    handler->zDeltaSlider = zDeltaSlider;
    handler->materialText = materialText;
    handler->zDeltaText = zDeltaText;

    struct Case {
        float materialValue;
        float zDeltaValue;
        const char* materialShown;
        const char* zDeltaShown;
    };
    // The labels show the shortest decimals that still name the same float: a third needs eight
    // digits, 0.33333334, while 0.1 stays "0.1" and whole numbers carry no decimal point.
    const std::vector<Case> cases = {
        {0.5f, 1, "0.5", "1"},
        {1.0f / 3, -2.25f, "0.33333334", "-2.25"},
        {0.0000001f, 10, "0.0000001", "10"},  // never in exponent form
        {0, 0.1f, "0", "0.1"},
    };
    for (const Case& c : cases) {
        materialSlider->SetValue(c.materialValue);
        zDeltaSlider->SetValue(c.zDeltaValue);
        // Floats and labels are checked only after a full frame has followed the slider changes.
        engine.Tick(1 / 60.f);
        // Compared exactly, since the value is passed on without rounding; only the label turns it
        // into text.
        EXPECT_EQ(material.Value(), c.materialValue) << c.materialShown;
        EXPECT_EQ(zDelta.Value(), c.zDeltaValue) << c.zDeltaShown;
        EXPECT_EQ(materialText->text, c.materialShown);
        EXPECT_EQ(zDeltaText->text, c.zDeltaShown);
    }
}

}  // namespace
