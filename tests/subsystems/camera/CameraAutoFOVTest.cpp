// The field of view fits the screen's shape: the horizontal view of the reference screen is kept.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "subsystems/camera/CameraAutoFOV.h"
#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/log/LogCapture.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"

using namespace engine;

namespace {

// Adds a CameraAutoFOV to a scene with a tagged main camera and reads the vertical view it leaves
// on that camera. The fit happens while the component is being added, so a test sets the aspect
// and the starting view first and needs no tick afterwards. HorizontalOf scales the tangent of the
// half angle by the aspect, which lets each result be compared with 60 degrees at 0.5625.
float HorizontalOf(float verticalDegrees, float aspect) {
    return glm::degrees(2 * std::atan(std::tan(glm::radians(verticalDegrees) / 2) * aspect));
}

class CameraAutoFOVTest : public ::testing::Test {
protected:
    CameraAutoFOVTest() {
        GameObject* go = engine.activeScene().CreateGameObject("Main Camera");
        go->SetTag("MainCamera");
        camera = go->AddComponent<Camera>();
    }
    Engine engine;
    Camera* camera = nullptr;
};

}  // namespace

TEST_F(CameraAutoFOVTest, TheVerticalViewIsSetOnceSoTheReferenceWidthIsSeenOnEveryScreen) {
    struct Case {
        const char* screen;
        float aspect;
        // For 9:18 the half angle is atan(tan 30 * 0.5625 / 0.5), about 33.0, which doubles to
        // 66.0.
        float vertical;  // degrees
    };
    const std::vector<Case> cases = {
        {"9:16, the reference", 0.5625f, 60},
        {"9:18, taller", 0.5f, 66.008983f},
        {"9:19.5, taller still", 9 / 19.5f, 70.263936f},
        {"3:4 tablet", 0.75f, 46.826449f},
        {"square", 1, 35.983398f},
        {"16:9 landscape", 16 / 9.f, 20.704969f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.screen);
        // Put back for every case, since the fit before has overwritten it.
        camera->fieldOfView = 60;
        camera->SetAspect(c.aspect);
        GameObject* go = engine.activeScene().CreateGameObject("Fit");
        go->AddComponent<CameraAutoFOV>();
        EXPECT_NEAR(camera->fieldOfView, c.vertical, 1e-3f);
        EXPECT_NEAR(HorizontalOf(camera->fieldOfView, c.aspect), HorizontalOf(60, 0.5625f), 1e-3f);

        // Only when created: a later change of shape is not followed.
        camera->SetAspect(1.5f);
        engine.Tick(1 / 60.f);
        EXPECT_NEAR(camera->fieldOfView, c.vertical, 1e-3f);
        DestroyImmediate(go);
    }
}

TEST_F(CameraAutoFOVTest, TheScreenShapeComesFromTheRenderTarget) {
    auto render = RenderSystem::CreateNull();
    // 600 by 1200 is an aspect of 0.5, so the result must match the 9:18 case above.
    render->AttachToEngine(engine, [](int& w, int& h) { w = 600, h = 1200; });
    engine.Tick(1 / 60.f);  // the render moment gives the camera its pixel size
    engine.activeScene().CreateGameObject("Fit")->AddComponent<CameraAutoFOV>();
    EXPECT_NEAR(camera->fieldOfView, 66.008983f, 1e-3f);
    // The render system is a local and dies before the fixture's engine, so the hook must not
    // outlast it.
    engine.onRender = nullptr;
}

TEST_F(CameraAutoFOVTest, AnUnusableAspectKeepsTheFieldOfViewAndSaysWhy) {
    LogCapture log;
    // Not the 60 of the other cases, so a fit that went ahead would show.
    camera->fieldOfView = 55;
    camera->SetAspect(0);
    engine.activeScene().CreateGameObject("Fit")->AddComponent<CameraAutoFOV>();
    EXPECT_FLOAT_EQ(camera->fieldOfView, 55);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "aspect ratio"));
}

TEST(CameraAutoFOVWithoutCamera, ASceneWithoutAMainCameraIsLeftAlone) {
    Engine engine;
    engine.activeScene().CreateGameObject("Fit")->AddComponent<CameraAutoFOV>();
    engine.Tick(1 / 60.f);
    EXPECT_EQ(Camera::main(), nullptr);
}
