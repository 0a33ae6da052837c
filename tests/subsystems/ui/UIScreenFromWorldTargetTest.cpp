// The world marker: the target's screen point placed relative to the screen centre in canvas units.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "subsystems/ui/UIScreenFromWorldTarget.h"

using namespace engine;

namespace {

// A marker below a canvas follows a separate target seen by a camera, and its anchored position is
// compared with values worked out by hand. A test sets the target by object or by transform, runs
// one tick and reads rect. Camera and canvas are both 800 by 600, so the centre is pixel (400,
// 300).
class UIScreenFromWorldTargetTest : public ::testing::Test {
protected:
    void SetUp() override {
        Scene& scene = engine.activeScene();
        GameObject* cameraObject = scene.CreateGameObject("camera");
        cameraObject->SetTag("MainCamera");
        camera = cameraObject->AddComponent<Camera>();
        camera->SetPixelSize(800, 600);
        GameObject* canvasObject = scene.CreateGameObject("canvas");
        canvas = canvasObject->AddComponent<Canvas>();
        canvas->scaleMode = CanvasScaleMode::ConstantPixelSize;
        // With a factor of 1 a missing division would go unnoticed; with 2, 200 pixels must come
        // out as 100 units.
        canvas->constantScaleFactor = 2;
        canvas->screenSizeOverride = {800, 600};
        GameObject* markerObject = scene.CreateGameObject("marker");
        markerObject->transform()->SetParent(canvasObject->transform(), false);
        rect = markerObject->AddComponent<RectTransform>();
        marker = markerObject->AddComponent<UIScreenFromWorldTarget>();
        target = scene.CreateGameObject("target");
    }
    // A world point that projects to the given pixel, at 10 units in front of the camera.
    Vector3 WorldAt(Vector2 pixel) const { return camera->ScreenToWorldPoint({pixel.x, pixel.y, 10}); }

    Engine engine;
    Camera* camera = nullptr;
    Canvas* canvas = nullptr;
    RectTransform* rect = nullptr;
    UIScreenFromWorldTarget* marker = nullptr;
    GameObject* target = nullptr;
};

}  // namespace

TEST_F(UIScreenFromWorldTargetTest, ATargetOffTheCentreIsPlacedByItsPixelOffsetOverTheCanvasScale) {
    // The pixel offset (200, 100) over the scale 2 gives (100, 50).
    target->transform()->SetPosition(WorldAt({400 + 200, 300 + 100}));
    marker->SetTargetObject(target);
    engine.Tick(1 / 60.0f);
    EXPECT_NEAR(rect->anchoredPosition.x, 100, 1e-2f);
    EXPECT_NEAR(rect->anchoredPosition.y, 50, 1e-2f);
}

TEST_F(UIScreenFromWorldTargetTest, BothOffsetsAreAddedTheWorldOneBeforeProjecting) {
    const Vector3 centre = WorldAt({400, 300});
    const Vector3 right = WorldAt({400 + 40, 300});
    target->transform()->SetPosition(centre);
    marker->SetTargetTransform(target->transform());
    // Both points lie at the same depth, so this world step moves the projection 40 pixels right:
    // 40 / 2 = 20 units.
    marker->worldOffset = right - centre;
    // Added after the scaling and not divided by it, so x is 20 + 5 = 25. The 99 in z must leave x
    // and y untouched.
    marker->screenOffset = {5, -7, 99};
    engine.Tick(1 / 60.0f);
    EXPECT_NEAR(rect->anchoredPosition.x, 20 + 5, 1e-2f);
    EXPECT_NEAR(rect->anchoredPosition.y, -7, 1e-2f);
}

TEST_F(UIScreenFromWorldTargetTest, WithoutATargetTheElementStaysWhereItIs) {
    rect->anchoredPosition = {12, 34};
    engine.Tick(1 / 60.0f);
    EXPECT_EQ(rect->anchoredPosition, Vector2(12, 34));
    marker->SetTargetObject(target);
    // No tick runs between setting the target and destroying it, so the marker never followed it
    // alive and a move could only come from the destroyed target.
    DestroyImmediate(target);
    engine.Tick(1 / 60.0f);
    EXPECT_EQ(rect->anchoredPosition, Vector2(12, 34));
}
