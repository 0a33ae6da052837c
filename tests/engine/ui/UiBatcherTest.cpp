#include "engine/ui/UiBatcher.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/render/Material.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"

namespace engine {
namespace {

struct BatchScene {
    Engine engine;
    Scene& scene = engine.activeScene();
    GameObject* root = scene.CreateGameObject("Canvas");
    Canvas* canvas = root->AddComponent<Canvas>();
    BatchScene() { canvas->screenSizeOverride = {1080, 1920}; }

    Image* AddImage(SpriteRef sprite, Transform* parent = nullptr) {
        GameObject* go = scene.CreateGameObject("Image", parent ? parent : root->transform());
        go->AddComponent<RectTransform>()->sizeDelta = {100, 100};
        auto* image = go->AddComponent<Image>();
        image->sprite = std::move(sprite);
        return image;
    }
    TextLabel* AddLabel(const char* text) {
        GameObject* go = scene.CreateGameObject("Label", root->transform());
        go->AddComponent<RectTransform>()->sizeDelta = {400, 100};
        auto* label = go->AddComponent<TextLabel>();
        label->SetText(text);
        return label;
    }
    UiMesh Build() {
        UiMesh mesh;
        BuildCanvasMesh(mesh);
        return mesh;
    }
};

TEST(UiBatcher, drawsChangeOnlyWhereTheSpriteChanges) {
    struct Case {
        const char* what;
        std::vector<char> order;  // 'a', 'b': images with sprites a, b; 't': a label; 'f': a flat image
        size_t commands;
    };
    const Case cases[] = {
        {"one sprite many times", {'a', 'a', 'a'}, 1},
        {"two sprites alternating", {'a', 'b', 'a'}, 3},
        {"text and flat quads join the open draw", {'a', 't', 'f', 'a'}, 1},
        {"text before any sprite", {'t', 'a', 'b'}, 2},
    };
    for (const Case& c : cases) {
        BatchScene s;
        SpriteRef a = MakeSprite("a", 2, 2), b = MakeSprite("b", 2, 2);
        for (char k : c.order) {
            if (k == 'a') s.AddImage(a);
            if (k == 'b') s.AddImage(b);
            if (k == 'f') s.AddImage(nullptr);
            if (k == 't') s.AddLabel("x");
        }
        EXPECT_EQ(s.Build().commands.size(), c.commands) << c.what;
    }
}

TEST(UiBatcher, anImageWithAMaterialDrawsOnItsOwn) {
    BatchScene s;
    SpriteRef a = MakeSprite("a", 2, 2);
    s.AddImage(a);
    auto fade = std::make_shared<Material>("Fade");
    s.AddImage(nullptr)->material = fade;
    s.AddImage(a);
    const UiMesh mesh = s.Build();
    ASSERT_EQ(mesh.commands.size(), 3u);
    EXPECT_EQ(mesh.commands[1].material, fade.get());
    EXPECT_EQ(mesh.commands[0].material, nullptr);
    EXPECT_EQ(mesh.commands[1].indexCount, 6u);
}

TEST(UiBatcher, hiddenElementsDrawNothingAndChildrenDrawAfterTheirParent) {
    BatchScene s;
    Image* parent = s.AddImage(nullptr);
    parent->color = Color(1, 0, 0, 1);
    Image* child = s.AddImage(nullptr, parent->transform());
    child->color = Color(0, 0, 1, 1);
    Image* hidden = s.AddImage(nullptr);
    hidden->gameObject()->SetActive(false);
    Image* disabled = s.AddImage(nullptr);
    disabled->SetEnabled(false);

    const UiMesh mesh = s.Build();
    ASSERT_EQ(mesh.vertices.size(), 8u) << "two quads";
    EXPECT_EQ(mesh.vertices[0].color, parent->color);
    EXPECT_EQ(mesh.vertices[4].color, child->color);
}

TEST(UiBatcher, aDisabledCanvasDrawsNothing) {
    BatchScene s;
    s.AddImage(nullptr);
    s.canvas->SetEnabled(false);
    EXPECT_TRUE(s.Build().empty());
}

TEST(UiBatcher, quadsAreInScreenPixels) {
    BatchScene s;
    s.canvas->screenSizeOverride = {540, 960};  // scale 0.5
    s.AddImage(nullptr);                        // 100 x 100 units at the centre
    const UiMesh mesh = s.Build();
    ASSERT_EQ(mesh.vertices.size(), 4u);
    EXPECT_EQ(mesh.vertices[0].position, (Vector3{245, 455, 0}));
    EXPECT_EQ(mesh.vertices[2].position, (Vector3{295, 505, 0}));
}

TEST(Image, aSlicedImageKeepsItsBorderAndStretchesTheMiddle) {
    BatchScene s;
    auto sprite = MakeSprite("panel", 64, 64);
    sprite->border = {16, 16, 16, 16};
    Image* image = s.AddImage(sprite);
    image->type = ImageType::Sliced;
    image->rectTransform()->sizeDelta = {400, 200};
    const UiMesh mesh = s.Build();
    ASSERT_EQ(mesh.vertices.size(), 9u * 4u);
    // The bottom-left slice: 16 units square, texture 0..0.25.
    const UiVertex* corner = &mesh.vertices[0];
    EXPECT_FLOAT_EQ(corner[2].position.x - corner[0].position.x, 16);
    EXPECT_FLOAT_EQ(corner[2].uv.x, 0.25f);
    // The middle slice stretches: 400 - 32 wide.
    const UiVertex* middle = &mesh.vertices[4 * 4];
    EXPECT_FLOAT_EQ(middle[2].position.x - middle[0].position.x, 368);
}

TEST(Image, aSlicedImageSmallerThanItsBordersShrinksThem) {
    BatchScene s;
    auto sprite = MakeSprite("panel", 64, 64);
    sprite->border = {16, 16, 16, 16};
    Image* image = s.AddImage(sprite);
    image->type = ImageType::Sliced;
    image->rectTransform()->sizeDelta = {16, 16};
    const UiMesh mesh = s.Build();
    ASSERT_EQ(mesh.vertices.size(), 4u * 4u) << "four corners, no middle";
    EXPECT_FLOAT_EQ(mesh.vertices[2].position.x - mesh.vertices[0].position.x, 8);
}

TEST(Image, aSpriteWithTooFewPixelsDrawsAsAFlatColour) {
    BatchScene s;
    auto broken = MakeSprite("broken", 8, 8);
    broken->pixels.resize(10);
    s.AddImage(broken);
    const UiMesh mesh = s.Build();
    ASSERT_EQ(mesh.vertices.size(), 4u);
    EXPECT_EQ(mesh.vertices[0].params.x, static_cast<float>(UiVertexKind::Flat));
    EXPECT_EQ(mesh.commands[0].sprite, nullptr);
}

TEST(Image, nativeSizeIsTheSpritesPixelSize) {
    struct Case {
        Vector2 anchorMin, anchorMax;
    };
    const Case cases[] = {{{0.5f, 0.5f}, {0.5f, 0.5f}}, {{0, 0}, {1, 1}}};
    for (const Case& c : cases) {
        BatchScene s;
        Image* image = s.AddImage(MakeSprite("hand", 256, 128));
        image->rectTransform()->SetAnchors(c.anchorMin, c.anchorMax);
        image->SetNativeSize();
        EXPECT_EQ(image->rectTransform()->size(), (Vector2{256, 128})) << c.anchorMax.x;
    }
    BatchScene s;
    Image* empty = s.AddImage(nullptr);
    empty->SetNativeSize();
    EXPECT_EQ(empty->rectTransform()->size(), (Vector2{100, 100})) << "no sprite, no change";
}

TEST(TextLabel, aLabelFollowsItsFieldsWithoutBeingTold) {
    BatchScene s;
    TextLabel* label = s.AddLabel("12");
    const float two = label->preferredSize().x;
    label->text = "1234";
    EXPECT_GT(label->preferredSize().x, two);
    label->fontSize *= 2;
    EXPECT_GT(label->preferredSize().y, 1.9f * s.AddLabel("1234")->preferredSize().y);
    EXPECT_EQ(s.Build().commands.size(), 1u);
}

TEST(TextLabel, aSizeThatIsNotPositiveDrawsNothingVisible) {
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

TEST(TextLabel, aLabelUnderACanvasIsOnTheCanvasAndOneOutsideIsInTheScene) {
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
    BuildWorldLabelMesh(worldMesh);
    EXPECT_GT(worldMesh.vertices[0].position.x, 9) << "in world units around its object";
    EXPECT_LT(worldMesh.vertices[2].position.x, 11);
}

TEST(TextLabel, aLabelThatFacesTheCameraLiesAcrossItsViewUpright) {
    BatchScene s;
    GameObject* go = s.scene.CreateGameObject("Marker");
    go->transform()->SetPosition({1, 2, 3});
    go->transform()->SetEulerAngles({90, 0, 0});  // lying flat; ignored while facing the camera
    auto* label = go->AddComponent<TextLabel>();
    label->SetText("A");
    label->fontSize = 1;
    label->faceCamera = true;

    CameraView view;
    view.right = {0, 0, -1};
    view.up = {0, 1, 0};
    view.forward = {1, 0, 0};  // looking along +x
    UiMesh mesh;
    BuildWorldLabelMesh(mesh, &view);
    ASSERT_EQ(mesh.vertices.size(), 4u);
    for (const UiVertex& v : mesh.vertices) EXPECT_FLOAT_EQ(v.position.x, 1) << "in the plane across the view";
    EXPECT_LT(mesh.vertices[1].position.z, mesh.vertices[0].position.z) << "left to right on the screen";
    EXPECT_GT(mesh.vertices[3].position.y, mesh.vertices[0].position.y) << "upright";

    BuildWorldLabelMesh(mesh);
    for (const UiVertex& v : mesh.vertices) EXPECT_NEAR(v.position.y, 2, 1e-5f) << "without a camera it lies flat";
}

TEST(TextLabel, fadingALabelFadesItsColouredRunsAndOutlineToo) {
    BatchScene s;
    TextLabel* label = s.AddLabel("a<color=#ff0000>b</color>");
    label->outlineWidth = 0.5f;
    label->color = Color(1, 1, 1, 0.5f);
    const UiMesh mesh = s.Build();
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
