/*
 * Checks how a canvas turns the screen size into a scale factor and a size in canvas units, and in
 * which order active canvases are listed. The scale formula is tested directly through the static
 * ScaleFactorFor; the other tests build an Engine, add canvases to its active scene and set their
 * fields before reading results. Setting screenSizeOverride makes those results independent of the
 * real screen.
 */
#include "engine/ui/Canvas.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/input/Input.h"

namespace engine {
namespace {

struct ScaleCase {
    Vector2 screen;
    float match;
    float expected;
};

TEST(Canvas, TheScaleFactorBlendsWidthAndHeightInLogSpace) {
    // The case 2160 x 960 tells log blending from a plain average: the ratios are 2 and 0.5, their
    // base-2 logarithms 1 and -1 average to 0, and 2^0 gives 1, where a plain average would give
    // 1.25.
    const ScaleCase cases[] = {
        {{1080, 1920}, 0.5f, 1},     // the reference itself
        {{540, 960}, 0.0f, 0.5f},    // same aspect, half size: every match agrees
        {{540, 960}, 1.0f, 0.5f},
        {{720, 1280}, 0.5f, 2.0f / 3.0f},
        {{1080, 960}, 0.0f, 1},      // match width: the width decides
        {{1080, 960}, 1.0f, 0.5f},   // match height: the height decides
        {{2160, 960}, 0.5f, 1},      // twice as wide, half as tall: the halves cancel
        {{1080, 1920}, 7.0f, 1},     // a match outside 0..1 is clamped
        {{0, 0}, 0.5f, 1},           // no screen yet: a usable default
        {{540, 960}, std::nanf(""), 0.5f},  // a broken match reads as halfway
    };
    // The tolerance absorbs rounding from the logarithm and power steps.
    for (const ScaleCase& c : cases)
        EXPECT_NEAR(Canvas::ScaleFactorFor(c.screen, {1080, 1920}, c.match), c.expected, 1e-5f)
            << c.screen.x << "x" << c.screen.y << " match " << c.match;
}

TEST(Canvas, ACanvasCoversTheScreenInCanvasUnits) {
    Engine engine;
    auto* canvas = engine.activeScene().CreateGameObject("Canvas")->AddComponent<Canvas>();
    canvas->screenSizeOverride = {540, 1200};
    // With match 0 the width alone decides: 540 / 1080 = 0.5. Dividing the screen by that gives
    // 1080 x 2400 units, so a taller screen yields more units of height, not a larger scale.
    canvas->matchWidthOrHeight = 0;
    EXPECT_FLOAT_EQ(canvas->scaleFactor(), 0.5f);
    EXPECT_FLOAT_EQ(canvas->size().x, 1080);
    EXPECT_FLOAT_EQ(canvas->size().y, 2400);
}

TEST(Canvas, ConstantPixelSizeIgnoresTheScreen) {
    Engine engine;
    auto* canvas = engine.activeScene().CreateGameObject("Canvas")->AddComponent<Canvas>();
    canvas->scaleMode = CanvasScaleMode::ConstantPixelSize;
    canvas->constantScaleFactor = 2;
    canvas->screenSizeOverride = {540, 960};
    EXPECT_FLOAT_EQ(canvas->scaleFactor(), 2);
}

TEST(Canvas, WithoutAnOverrideTheScreenSizeComesFromInput) {
    Engine engine;
    auto* canvas = engine.activeScene().CreateGameObject("Canvas")->AddComponent<Canvas>();
    EXPECT_EQ(canvas->screenSize(), Input::screenSize());
}

TEST(Canvas, CanvasesDrawInSortingOrderThenInTheOrderTheyWereEnabled) {
    Engine engine;
    Scene& s = engine.activeScene();
    auto* a = s.CreateGameObject("A")->AddComponent<Canvas>();
    auto* b = s.CreateGameObject("B")->AddComponent<Canvas>();
    auto* c = s.CreateGameObject("C")->AddComponent<Canvas>();
    // The canvas enabled first moves to the end because of its order 5; b and c tie, so the order
    // in which they were added decides between them.
    a->sortingOrder = 5;
    std::vector<Canvas*> expected{b, c, a};
    EXPECT_EQ(Canvas::ActiveCanvases(), expected);
    c->gameObject()->SetActive(false);
    expected = {b, a};
    EXPECT_EQ(Canvas::ActiveCanvases(), expected);
}

}  // namespace
}  // namespace engine
