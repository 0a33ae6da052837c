// Visibility, materials, property blocks and draw lists on the null back end: what game logic sees without GL.
#include <gtest/gtest.h>

#include <cmath>

#include <ostream>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshFactory.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderPasses.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/ShaderNames.h"
#include "engine/render/SkinnedMeshRenderer.h"

namespace engine {
namespace {

// Gives each test its own engine, one tagged camera left at its default pose, and a null render
// system hooked into the engine's frame. Tests change the scene, call Tick, then read visibility
// or stats.
class NullRenderTest : public ::testing::Test {
protected:
    NullRenderTest() : render(RenderSystem::CreateNull()) {
        GameObject* cam = engine.activeScene().CreateGameObject("Main Camera");
        cam->SetTag("MainCamera");
        camera = cam->AddComponent<Camera>();
        // The callback supplies the window size, a portrait 540 by 960, so the view is narrower
        // than it is tall (aspect 0.5625).
        render->AttachToEngine(engine, [](int& w, int& h) { w = 540, h = 960; });
    }

    // Cubes share one mesh, but each gets a material of its own unless the caller passes one.
    MeshRenderer* AddCube(Vector3 position, std::shared_ptr<Material> material = nullptr) {
        GameObject* go = engine.activeScene().CreateGameObject("Cube");
        go->transform()->SetPosition(position);
        auto* r = go->AddComponent<MeshRenderer>();
        r->mesh = cube;
        r->SetSharedMaterial(material ? material : std::make_shared<Material>(Shaders::kLit));
        return r;
    }

    // Members are destroyed in reverse order, so the render system goes before the engine it is
    // attached to and can still unhook itself.
    Engine engine;
    std::unique_ptr<RenderSystem> render;
    Camera* camera = nullptr;
    std::shared_ptr<Mesh> cube = Meshes::Box();
};

struct VisibilityCase {
    const char* what;
    Vector3 position;
    bool visible;
    // Names the case in test output.
    friend void PrintTo(const VisibilityCase& c, std::ostream* os) { *os << c.what; }
};

// The fixture already derives from testing::Test, so the parameter comes in through
// WithParamInterface; TestWithParam would bring in a second Test base.
class VisibilityTest : public NullRenderTest, public ::testing::WithParamInterface<VisibilityCase> {};

TEST_P(VisibilityTest, ARendererIsVisibleOnlyInsideTheMainCamerasFrustum) {
    MeshRenderer* r = AddCube(GetParam().position);
    // Visibility is worked out during the frame, so a tick has to come between placing the cube
    // and asking.
    engine.Tick(1 / 60.f);
    EXPECT_EQ(r->isVisible(), GetParam().visible) << GetParam().what;
}

// The untouched camera looks along +z, unlike the raw projection matrix in the frustum test, which
// looks down -z. The cases probe each kind of limit, and the last two show that a box only partly
// inside still counts as visible.
INSTANTIATE_TEST_SUITE_P(Frustum, VisibilityTest,
                         ::testing::Values(VisibilityCase{"straight ahead", {0, 0, 10}, true},
                                           VisibilityCase{"behind the camera", {0, 0, -10}, false},
                                           VisibilityCase{"far off to the right", {40, 0, 10}, false},
                                           VisibilityCase{"above the top edge", {0, 30, 10}, false},
                                           VisibilityCase{"past the far plane", {0, 0, 1200}, false},
                                           VisibilityCase{"wholly nearer than the near plane", {0, 0, -0.4f}, false},
                                           VisibilityCase{"cut by the near plane", {0, 0, 0}, true},
                                           VisibilityCase{"straddling the left edge", {-3.3f, 0, 10}, true}));

TEST_F(NullRenderTest, VisibilityFollowsTheCameraAndTheRendererState) {
    MeshRenderer* r = AddCube({0, 0, 10});
    engine.Tick(1 / 60.f);
    ASSERT_TRUE(r->isVisible());

    camera->transform()->SetEulerAngles({0, 180, 0});  // now looking away
    engine.Tick(1 / 60.f);
    EXPECT_FALSE(r->isVisible());

    camera->transform()->SetEulerAngles({0, 0, 0});
    engine.Tick(1 / 60.f);
    EXPECT_TRUE(r->isVisible());

    r->SetEnabled(false);
    engine.Tick(1 / 60.f);
    EXPECT_FALSE(r->isVisible()) << "a disabled renderer is not rendered";

    // The renderer is enabled again first, so that only the inactive object can account for the
    // result.
    r->SetEnabled(true);
    r->gameObject()->SetActive(false);
    engine.Tick(1 / 60.f);
    EXPECT_FALSE(r->isVisible());
}

TEST_F(NullRenderTest, WithoutAMainCameraNothingIsVisible) {
    MeshRenderer* r = AddCube({0, 0, 10});
    engine.Tick(1 / 60.f);
    ASSERT_TRUE(r->isVisible());
    // The cube was visible in the last frame, so a frame without any camera must actively clear
    // that state rather than skip the work and leave it stale.
    camera->SetEnabled(false);
    engine.Tick(1 / 60.f);
    EXPECT_FALSE(r->isVisible());
    EXPECT_EQ(Camera::main(), nullptr);
}

// The choice falls back in steps: the tag decides first, then the first enabled camera, and a
// disabled camera is passed over. No tick is needed, as Camera::main() answers from the current
// state.
TEST_F(NullRenderTest, TheMainCameraIsTheOneTaggedMainCameraElseTheFirstEnabled) {
    GameObject* other = engine.activeScene().CreateGameObject("Other");
    auto* second = other->AddComponent<Camera>();
    EXPECT_EQ(Camera::main(), camera);
    camera->gameObject()->SetTag("Untagged");
    EXPECT_EQ(Camera::main(), camera) << "first enabled when none is tagged";
    camera->SetEnabled(false);
    EXPECT_EQ(Camera::main(), second);
}

TEST_F(NullRenderTest, SkinnedPartsFollowTheirBonesForBoundsAndVisibility) {
    GameObject* body = engine.activeScene().CreateGameObject("Racer");
    GameObject* arm = engine.activeScene().CreateGameObject("Arm", body->transform());
    arm->transform()->SetLocalPosition({0, 0, 10});
    auto* skinned = body->AddComponent<SkinnedMeshRenderer>();
    skinned->SetSharedMaterial(std::make_shared<Material>(Shaders::kLit));
    skinned->AddPart(cube, arm->transform());
    // The arm keeps its local offset of 10, so its world z becomes -30 + 10 = -20.
    body->transform()->SetPosition({0, 0, -30});  // the body is behind the camera, the arm too
    engine.Tick(1 / 60.f);
    EXPECT_FALSE(skinned->isVisible());

    // SetPosition works in world space: the body stays at z -30 while the bone lands at 8. The
    // bounds must therefore come from the bone and not from the renderer's own object.
    arm->transform()->SetPosition({0, 0, 8});  // the bone swings into view
    engine.Tick(1 / 60.f);
    EXPECT_TRUE(skinned->isVisible());
    EXPECT_NEAR(skinned->bounds().center.z, 8, 1e-4f);

    // The part still refers to the destroyed bone, so the next frame has to notice that and skip
    // it. Nothing else in the scene draws, hence zero calls.
    DestroyImmediate(arm);
    engine.Tick(1 / 60.f);
    EXPECT_EQ(render->stats().drawCalls, 0) << "a part whose bone is gone is not drawn";
}

TEST_F(NullRenderTest, DrawCallsCountOnlyWhatTheCameraSees) {
    // Five cubes stand at z 5 to 9 in front of the camera and three at -5 to -7 behind it, with
    // one draw call expected for each visible cube.
    for (int i = 0; i < 5; ++i) AddCube({0, 0, 5.0f + static_cast<float>(i)});
    for (int i = 0; i < 3; ++i) AddCube({0, 0, -5.0f - static_cast<float>(i)});
    engine.Tick(1 / 60.f);
    EXPECT_EQ(render->stats().drawCalls, 5);
    EXPECT_EQ(render->stats().visibleRenderers, 5);
    EXPECT_EQ(render->stats().culledRenderers, 3);
}

TEST_F(NullRenderTest, PassesAreNeverCalledOnTheNullBackEnd) {
    int calls = 0;
    const RenderPassId world = RenderPasses::AddWorldPass([&](const CameraView&) { ++calls; });
    const RenderPassId overlay = RenderPasses::AddOverlayPass([&](const OverlayView&) { ++calls; });
    engine.Tick(1 / 60.f);
    EXPECT_EQ(calls, 0);
    // The pass lists outlive this fixture, so both passes go before their captured counter does.
    // The zero counts also rely on other tests having cleaned up.
    RenderPasses::Remove(world);
    RenderPasses::Remove(overlay);
    EXPECT_EQ(RenderPasses::worldPassCount(), 0u);
    EXPECT_EQ(RenderPasses::overlayPassCount(), 0u);
}

TEST_F(NullRenderTest, TheNullBackEndHasNoPictureToSave) {
    engine.Tick(1 / 60.f);
    std::string error;
    EXPECT_FALSE(render->SaveScreenshot("/tmp/never.png", error));
    // The message must name the path that could not be written.
    EXPECT_NE(error.find("/tmp/never.png"), std::string::npos) << error;
}

TEST_F(NullRenderTest, ALineIsVisibleWhenAnyOfItsPointsIsInView) {
    GameObject* go = engine.activeScene().CreateGameObject("Trajectory");
    auto* line = go->AddComponent<LineRenderer>();
    const Vector3 points[3] = {{0, 0, -20}, {0, 0, -10}, {0, 0, 5}};
    line->SetPositions(points, 3);
    engine.Tick(1 / 60.f);
    EXPECT_TRUE(line->isVisible());
    // Shrinking the count drops points from the end, here the one at z 5 that alone was in view.
    line->SetPositionCount(2);
    engine.Tick(1 / 60.f);
    EXPECT_FALSE(line->isVisible()) << "the remaining points lie behind the camera";
}

TEST_F(NullRenderTest, OutOfRangeCameraSettingsStillGiveAUsableView) {
    MeshRenderer* r = AddCube({0, 0, 10});
    // Taken literally, a zero angle would divide by tan(0), and the far plane would lie below a
    // negative near plane. The camera has to bring these into range itself.
    camera->fieldOfView = 0;
    camera->nearClipPlane = -1;
    camera->farClipPlane = -5;
    engine.Tick(1 / 60.f);
    EXPECT_TRUE(r->isVisible()) << "a cube straight ahead stays in view";
    const Matrix4 p = camera->projectionMatrix();
    for (int c = 0; c < 4; ++c)
        for (int row = 0; row < 4; ++row) EXPECT_TRUE(std::isfinite(p[c][row]));
}

TEST(RenderSystemLifetime, AnEngineThatOutlivesItsRendererStopsCallingIt) {
    Engine engine;
    auto render = RenderSystem::CreateNull();
    // An empty size callback is enough here because no frame runs while the renderer is attached.
    render->AttachToEngine(engine, {});
    render.reset();
    // The hook must be empty once the renderer is gone, or the tick below would call into a
    // destroyed object.
    EXPECT_FALSE(engine.onRender);
    engine.Tick(1 / 60.f);  // and the frame runs without it
}

TEST_F(NullRenderTest, CameraScreenConversionsRoundTrip) {
    camera->transform()->SetPosition({1, 2, -3});
    camera->transform()->SetEulerAngles({20, 30, 0});
    camera->SetPixelSize(540, 960);
    const Vector3 world{2, 1, 8};
    // The z of the screen point carries the depth, without which the way back could not pick one
    // point along the ray.
    const Vector3 screen = camera->WorldToScreenPoint(world);
    const Vector3 back = camera->ScreenToWorldPoint(screen);
    EXPECT_NEAR(glm::distance(world, back), 0, 1e-3f);
    // A point straight ahead lands in the middle of the 540 by 960 picture, at 270 and 480, and
    // its z is the distance along the view direction, 5.
    const Vector3 centre = camera->WorldToScreenPoint(camera->transform()->position() + camera->transform()->forward() * 5.0f);
    EXPECT_NEAR(centre.x, 270, 1e-2f);
    EXPECT_NEAR(centre.y, 480, 1e-2f);
    EXPECT_NEAR(centre.z, 5, 1e-4f);
}

}  // namespace
}  // namespace engine
