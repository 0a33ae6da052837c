/*
 * Builds meshes from small canvases and checks how elements are grouped into draw commands, in
 * what order, and where their vertices land. Elements are batched in drawing order, so a new
 * command starts where the sprite or material has to change. Each image here is one quad of four
 * vertices and six indices.
 */
#include "engine/ui/UiBatcher.h"

#include <gtest/gtest.h>

#include "UiTestScene.h"
#include "engine/render/Material.h"

namespace engine {
namespace {

using namespace engine::test;

// Labels and flat images need no sprite of their own, so they join whatever draw is open. In 't',
// 'a', 'b' the text opens a draw without a sprite, "a" joins it, and "b" needs a second one.
TEST(UiBatcher, DrawsChangeOnlyWhereTheSpriteChanges) {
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

TEST(UiBatcher, AnImageWithAMaterialDrawsOnItsOwn) {
    BatchScene s;
    SpriteRef a = MakeSprite("a", 2, 2);
    s.AddImage(a);
    auto fade = std::make_shared<Material>("Fade");
    // A flat image would join the draw of "a", but the material forces a command of its own. The
    // last image can't go back into the first command, as it must draw above the faded one.
    s.AddImage(nullptr)->material = fade;
    s.AddImage(a);
    const UiMesh mesh = s.Build();
    ASSERT_EQ(mesh.commands.size(), 3u);
    // The command holds a plain pointer, so `fade` must outlive the mesh.
    EXPECT_EQ(mesh.commands[1].material, fade.get());
    EXPECT_EQ(mesh.commands[0].material, nullptr);
    EXPECT_EQ(mesh.commands[1].indexCount, 6u);
}

TEST(UiBatcher, HiddenElementsDrawNothingAndChildrenDrawAfterTheirParent) {
    BatchScene s;
    Image* parent = s.AddImage(nullptr);
    parent->color = Color(1, 0, 0, 1);
    Image* child = s.AddImage(nullptr, parent->transform());
    child->color = Color(0, 0, 1, 1);
    Image* hidden = s.AddImage(nullptr);
    // Two ways to hide are tested: an inactive object and, below, a disabled component on an
    // active object.
    hidden->gameObject()->SetActive(false);
    Image* disabled = s.AddImage(nullptr);
    disabled->SetEnabled(false);

    const UiMesh mesh = s.Build();
    ASSERT_EQ(mesh.vertices.size(), 8u) << "two quads";
    EXPECT_EQ(mesh.vertices[0].color, parent->color);
    EXPECT_EQ(mesh.vertices[4].color, child->color);
}

TEST(UiBatcher, ADisabledCanvasDrawsNothing) {
    BatchScene s;
    s.AddImage(nullptr);
    s.canvas->SetEnabled(false);
    EXPECT_TRUE(s.Build().empty());
}

TEST(UiBatcher, QuadsAreInScreenPixels) {
    BatchScene s;
    s.canvas->screenSizeOverride = {540, 960};  // scale 0.5
    // The screen's centre is (270, 480), and 100 units at scale 0.5 are 50 pixels, so the quad
    // runs from (245, 455) to (295, 505).
    s.AddImage(nullptr);                        // 100 x 100 units at the centre
    const UiMesh mesh = s.Build();
    ASSERT_EQ(mesh.vertices.size(), 4u);
    EXPECT_EQ(mesh.vertices[0].position, (Vector3{245, 455, 0}));
    EXPECT_EQ(mesh.vertices[2].position, (Vector3{295, 505, 0}));
}

}  // namespace
}  // namespace engine
