/*
 * Checks text labels through the meshes built from them, both on a canvas and in the scene. Tests
 * set a label's fields directly, then ask for its preferred size or build a mesh, so the label has
 * to notice changes by itself. Each glyph takes four vertices, which lets a test find a glyph by
 * index.
 */
#include "engine/ui/TextLabel.h"

#include <gtest/gtest.h>

#include <cmath>

#include "UiTestScene.h"

namespace engine {
namespace {

using namespace engine::test;

TEST(TextLabel, ALabelFollowsItsFieldsWithoutBeingTold) {
    BatchScene s;
    TextLabel* label = s.AddLabel("12");
    const float two = label->preferredSize().x;
    label->text = "1234";
    EXPECT_GT(label->preferredSize().x, two);
    label->fontSize *= 2;
    // The new label has the same text at the default size. It also joins the scene, so the build
    // below batches two labels into one command.
    EXPECT_GT(label->preferredSize().y, 1.9f * s.AddLabel("1234")->preferredSize().y);
    EXPECT_EQ(s.Build().commands.size(), 1u);
}

// The label may give no vertices at all or finite ones. A NaN or infinite size must not reach a
// position.
TEST(TextLabel, ASizeThatIsNotPositiveDrawsNothingVisible) {
    for (float size : {0.0f, -10.0f, std::nanf(""), INFINITY}) {
        BatchScene s;
        TextLabel* label = s.AddLabel("abc");
        label->fontSize = size;
        const UiMesh mesh = s.Build();
        for (const UiVertex& v : mesh.vertices) {
            EXPECT_TRUE(std::isfinite(v.position.x) && std::isfinite(v.position.y)) << size;
        }
        EXPECT_EQ(label->preferredSize(), (Vector2{0, 0})) << size;
    }
}

TEST(TextLabel, ALabelUnderACanvasIsOnTheCanvasAndOneOutsideIsInTheScene) {
    BatchScene s;
    EXPECT_TRUE(s.AddLabel("canvas")->onCanvas());
    GameObject* go = s.scene.CreateGameObject("Tile number");
    auto* world = go->AddComponent<TextLabel>();
    world->SetText("5");
    world->fontSize = 1;  // world units
    EXPECT_FALSE(world->onCanvas());

    UiMesh canvasMesh, worldMesh;
    BuildCanvasMesh(canvasMesh);
    BuildWorldLabelMesh(worldMesh);
    EXPECT_EQ(worldMesh.vertices.size(), 4u) << "one glyph";
    EXPECT_EQ(canvasMesh.vertices.size(), 6u * 4u) << "six glyphs";

    go->transform()->SetPosition({10, 0, 0});
    // Builds into the same mesh again. Vertex 0 is near x = 10 only if the old vertices, around
    // the origin, were replaced.
    BuildWorldLabelMesh(worldMesh);
    EXPECT_GT(worldMesh.vertices[0].position.x, 9) << "in world units around its object";
    EXPECT_LT(worldMesh.vertices[2].position.x, 11);
}

TEST(TextLabel, ALabelThatFacesTheCameraLiesAcrossItsViewUpright) {
    BatchScene s;
    GameObject* go = s.scene.CreateGameObject("Marker");
    go->transform()->SetPosition({1, 2, 3});
    go->transform()->SetEulerAngles({90, 0, 0});  // lying flat; ignored while facing the camera
    auto* label = go->AddComponent<TextLabel>();
    label->SetText("A");
    label->fontSize = 1;
    label->faceCamera = true;

    CameraView view;
    // The camera's right is -z, so text that reads left to right on the screen runs towards
    // smaller z.
    view.right = {0, 0, -1};
    view.up = {0, 1, 0};
    view.forward = {1, 0, 0};  // looking along +x
    UiMesh mesh;
    BuildWorldLabelMesh(mesh, &view);
    ASSERT_EQ(mesh.vertices.size(), 4u);
    for (const UiVertex& v : mesh.vertices) EXPECT_FLOAT_EQ(v.position.x, 1) << "in the plane across the view";
    // Vertex 0 is the glyph's bottom left, 1 its bottom right and 3 its top left.
    EXPECT_LT(mesh.vertices[1].position.z, mesh.vertices[0].position.z) << "left to right on the screen";
    EXPECT_GT(mesh.vertices[3].position.y, mesh.vertices[0].position.y) << "upright";

    // With no view given, the label's own rotation of 90 degrees counts again and puts all corners
    // at the object's height, y = 2.
    BuildWorldLabelMesh(mesh);
    for (const UiVertex& v : mesh.vertices) EXPECT_NEAR(v.position.y, 2, 1e-5f) << "without a camera it lies flat";
}

TEST(TextLabel, FadingALabelFadesItsColouredRunsAndOutlineToo) {
    BatchScene s;
    TextLabel* label = s.AddLabel("a<color=#ff0000>b</color>");
    label->outlineWidth = 0.5f;
    label->color = Color(1, 1, 1, 0.5f);
    const UiMesh mesh = s.Build();
    // Vertices 0 to 3 are the "a" and 4 to 7 the "b". The tag sets the red of "b" with an alpha of
    // 1, which the label's 0.5 must still scale.
    ASSERT_EQ(mesh.vertices.size(), 8u);
    EXPECT_FLOAT_EQ(mesh.vertices[0].color.a, 0.5f);
    EXPECT_FLOAT_EQ(mesh.vertices[4].color.a, 0.5f);
    EXPECT_FLOAT_EQ(mesh.vertices[4].color.r, 1);
    EXPECT_FLOAT_EQ(mesh.vertices[4].color.g, 0);
    EXPECT_FLOAT_EQ(mesh.vertices[4].outlineColor.a, 0.5f);
    EXPECT_FLOAT_EQ(mesh.vertices[4].params.y, 0.5f);
}

}  // namespace
}  // namespace engine
