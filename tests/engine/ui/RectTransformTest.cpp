/*
 * Checks how anchors, pivot, position and size place an element on the screen, through parents,
 * scales and canvases. Screen coordinates start at the bottom left with y pointing up, and the
 * expected rectangles are x, y, width, height. A table of cases runs at two screen sizes, and the
 * later tests build small hierarchies with Fixture. In each of them the parent's rectangle is
 * worked out first, the child is placed inside it, and the canvas scale turns units into pixels.
 */
#include "engine/ui/RectTransform.h"

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/ui/Canvas.h"

namespace engine {
namespace {

// Take the top bar: its anchors span the full width at y = 1920, so sizeDelta {0, 200} makes it
// 1080 x 200. With pivot y 1, position -100 puts its top at 1820 and its bottom at 1620. At scale
// 0.5 this becomes {0, 810, 540, 100}.
struct RectCase {
    const char* name;
    Vector2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
    Rect atReference;  // screen 1080 x 1920, scale 1
    Rect atHalf;       // screen 540 x 960, scale 0.5
};

// Elements directly under a canvas; the expected rectangles are in screen pixels.
const RectCase kRectCases[] = {
    {"centred fixed size", {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {0, 0}, {200, 100},
     {440, 910, 200, 100}, {220, 455, 100, 50}},
    {"bottom-left corner with pivot at its corner", {0, 0}, {0, 0}, {0, 0}, {10, 20}, {100, 50},
     {10, 20, 100, 50}, {5, 10, 50, 25}},
    {"top-right corner with pivot at its corner", {1, 1}, {1, 1}, {1, 1}, {-10, -20}, {100, 50},
     {970, 1850, 100, 50}, {485, 925, 50, 25}},
    {"stretched over the parent with margins", {0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {-40, -60},
     {20, 30, 1040, 1860}, {10, 15, 520, 930}},
    {"stretched across the top as a bar", {0, 1}, {1, 1}, {.5f, 1}, {0, -100}, {0, 200},
     {0, 1620, 1080, 200}, {0, 810, 540, 100}},
    {"pivot off centre moves the rectangle around the anchored point", {.5f, .5f}, {.5f, .5f}, {1, 0},
     {0, 0}, {100, 100}, {440, 960, 100, 100}, {220, 480, 50, 50}},
};

class RectTransformCases : public ::testing::TestWithParam<RectCase> {};

TEST_P(RectTransformCases, PlacesTheElementInsideTheCanvasAtBothScreenSizes) {
    const RectCase& c = GetParam();
    Engine engine;
    GameObject* root = engine.activeScene().CreateGameObject("Canvas");
    auto* canvas = root->AddComponent<Canvas>();
    // The width alone sets the scale, so 540 against 1080 gives exactly 0.5.
    canvas->matchWidthOrHeight = 0;
    GameObject* element = engine.activeScene().CreateGameObject("Element", root->transform());
    auto* rt = element->AddComponent<RectTransform>();
    rt->anchorMin = c.anchorMin;
    rt->anchorMax = c.anchorMax;
    rt->pivot = c.pivot;
    rt->anchoredPosition = c.anchoredPosition;
    rt->sizeDelta = c.sizeDelta;

    canvas->screenSizeOverride = {1080, 1920};
    EXPECT_EQ(rt->GetScreenRect(), c.atReference);
    // Only the canvas changes here; the element must follow without being touched, so a rectangle
    // kept from the first call would fail.
    canvas->screenSizeOverride = {540, 960};
    EXPECT_EQ(rt->GetScreenRect(), c.atHalf);
}

// GoogleTest accepts only letters, digits and underscores in parameter names, so "centred fixed
// size" becomes "centred_fixed_size". Names in the table must stay distinct after this
// replacement, since duplicates are rejected.
std::string CaseName(const ::testing::TestParamInfo<RectCase>& caseInfo) {
    std::string n = caseInfo.param.name;
    for (char& ch : n)
        if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
    return n;
}

INSTANTIATE_TEST_SUITE_P(Anchors, RectTransformCases, ::testing::ValuesIn(kRectCases), CaseName);

// Member order matters: engine must come first, since root and canvas are initialised from it, and
// it is destroyed last.
struct Fixture {
    Engine engine;
    GameObject* root = engine.activeScene().CreateGameObject("Canvas");
    Canvas* canvas = root->AddComponent<Canvas>();

    // Anchors and pivot keep their defaults, which centre the element, so position is the offset
    // from the middle of the parent.
    RectTransform* Add(const char* name, Transform* parent, Vector2 size, Vector2 position = {0, 0}) {
        GameObject* go = engine.activeScene().CreateGameObject(name, parent);
        auto* rt = go->AddComponent<RectTransform>();
        rt->sizeDelta = size;
        rt->anchoredPosition = position;
        return rt;
    }
    Fixture() { canvas->screenSizeOverride = {1080, 1920}; }
};

TEST(RectTransform, AChildIsPlacedInsideItsParentsRectangle) {
    Fixture f;
    RectTransform* panel = f.Add("Panel", f.root->transform(), {400, 400}, {100, 0});
    RectTransform* child = f.Add("Child", panel->transform(), {0, 0});
    child->anchorMin = {0, 0};
    child->anchorMax = {0.5f, 1};
    // The panel's centre is at (640, 960), so it spans 440..840 by 760..1160. The child's anchors
    // cover its left half and add no size: 200 x 400 from the same corner.
    EXPECT_EQ(child->GetScreenRect(), (Rect{440, 760, 200, 400}));
}

TEST(RectTransform, TheLocalScaleScalesTheElementAndItsChildrenAboutThePivot) {
    Fixture f;
    RectTransform* panel = f.Add("Panel", f.root->transform(), {100, 100});
    panel->transform()->SetLocalScale({2, 2, 1});
    RectTransform* child = f.Add("Child", panel->transform(), {10, 10}, {20, 0});
    EXPECT_EQ(panel->GetScreenRect(), (Rect{440, 860, 200, 200}));
    // The panel's scale of 2 also applies to the child's offset: 20 becomes 40, which puts its
    // centre at (580, 960), and its size of 10 becomes 20.
    EXPECT_EQ(child->GetScreenRect(), (Rect{570, 950, 20, 20}));
}

TEST(RectTransform, APlainObjectBetweenTwoElementsPassesTheParentsSpaceThrough) {
    Fixture f;
    RectTransform* panel = f.Add("Panel", f.root->transform(), {400, 400}, {100, 0});
    // The group has no RectTransform, so the child must take its space from the panel. Anchored to
    // the panel's lower-left corner (440, 760), a centred 10 x 10 element starts at (435, 755).
    GameObject* group = f.engine.activeScene().CreateGameObject("Group", panel->transform());
    RectTransform* child = f.Add("Child", group->transform(), {10, 10});
    child->anchorMin = child->anchorMax = {0, 0};
    EXPECT_EQ(child->GetScreenRect(), (Rect{435, 755, 10, 10}));
}

TEST(RectTransform, AnObjectWithACanvasCoversTheScreenWhateverItsAnchors) {
    Fixture f;
    auto* rt = f.root->AddComponent<RectTransform>();
    // This size should have no effect; it is set so that a rectangle computed from the anchors
    // would differ from the full screen.
    rt->sizeDelta = {5, 5};
    f.canvas->screenSizeOverride = {540, 960};
    EXPECT_EQ(rt->GetScreenRect(), (Rect{0, 0, 540, 960}));
}

TEST(RectTransform, AScreenPointMapsToTheLocalPointUnderItAndBack) {
    Fixture f;
    f.canvas->screenSizeOverride = {540, 960};  // scale 0.5
    RectTransform* panel = f.Add("Panel", f.root->transform(), {200, 100}, {100, 50});
    // The panel's centre is at pixel (270 + 50, 480 + 25), because its position is halved by the
    // scale. The extra (10, 5) pixels divided by 0.5 give the local point (20, 10), measured from
    // the pivot.
    const Vector2 local = panel->ScreenPointToLocalPoint({270 + 50 + 10, 480 + 25 + 5});
    EXPECT_FLOAT_EQ(local.x, 20);
    EXPECT_FLOAT_EQ(local.y, 10);
    const Vector2 back = panel->LocalPointToScreenPoint(local);
    EXPECT_FLOAT_EQ(back.x, 330);
    EXPECT_FLOAT_EQ(back.y, 510);
}

TEST(RectTransform, AnElementOutsideAnyCanvasHasNoCanvas) {
    Engine engine;
    auto* rt = engine.activeScene().CreateGameObject("Loose")->AddComponent<RectTransform>();
    EXPECT_EQ(rt->canvas(), nullptr);
    // Without a canvas or parent the anchor point falls on the origin and the scale is 1, so the
    // default 100 x 100 element is centred on (0, 0).
    EXPECT_EQ(rt->GetScreenRect(), (Rect{-50, -50, 100, 100}));
}

}  // namespace
}  // namespace engine
