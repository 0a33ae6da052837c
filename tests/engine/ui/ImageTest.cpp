/*
 * Checks the mesh an image produces for sliced, broken and missing sprites, and how an image takes
 * its size from its sprite. Most tests add one image to a BatchScene, call Build and inspect the
 * vertices. Each quad contributes four vertices, with vertices 0 and 2 at opposite corners, so
 * their difference gives the quad's width.
 */
#include "engine/ui/Image.h"

#include <gtest/gtest.h>

#include "UiTestScene.h"

namespace engine {
namespace {

using namespace engine::test;

TEST(Image, ASlicedImageKeepsItsBorderAndStretchesTheMiddle) {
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

TEST(Image, ASlicedImageSmallerThanItsBordersShrinksThem) {
    BatchScene s;
    auto sprite = MakeSprite("panel", 64, 64);
    sprite->border = {16, 16, 16, 16};
    Image* image = s.AddImage(sprite);
    image->type = ImageType::Sliced;
    // Two borders of 16 need 32 units but only 16 are available, so they shrink by 16 / 32 to 8
    // each. That leaves nothing between them, and the edge and middle quads are dropped.
    image->rectTransform()->sizeDelta = {16, 16};
    const UiMesh mesh = s.Build();
    ASSERT_EQ(mesh.vertices.size(), 4u * 4u) << "four corners, no middle";
    EXPECT_FLOAT_EQ(mesh.vertices[2].position.x - mesh.vertices[0].position.x, 8);
}

TEST(Image, ASpriteWithTooFewPixelsDrawsAsAFlatColour) {
    BatchScene s;
    auto broken = MakeSprite("broken", 8, 8);
    // An 8 x 8 sprite needs 8 * 8 * 4 = 256 bytes. With 10 left, the image must fall back to a
    // flat quad, and its draw command must not refer to the sprite, whose pixels would be read
    // past their end.
    broken->pixels.resize(10);
    s.AddImage(broken);
    const UiMesh mesh = s.Build();
    ASSERT_EQ(mesh.vertices.size(), 4u);
    EXPECT_EQ(mesh.vertices[0].params.x, static_cast<float>(UiVertexKind::Flat));
    EXPECT_EQ(mesh.commands[0].sprite, nullptr);
}

TEST(Image, NativeSizeIsTheSpritesPixelSize) {
    struct Case {
        Vector2 anchorMin, anchorMax;
    };
    // The second case stretches with its parent, where sizeDelta is added to the span between the
    // anchors. SetNativeSize must subtract that span to end at 256 x 128; storing the sprite's
    // size directly would work for the first case only.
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

}  // namespace
}  // namespace engine
