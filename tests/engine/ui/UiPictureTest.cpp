// The interface drawn on real GL (SDL's offscreen driver with Mesa), read back and checked at known pixels.
// No golden images: each check compares a frame with the same frame without the element, or against the colour
// the element must show.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/ShaderNames.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/ProceduralSprites.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UiRenderer.h"
#include "support/GlTestContext.h"
#include "support/PictureTest.h"

namespace engine {
namespace {

// A quarter of the reference resolution, so one pixel is four canvas units.
constexpr int kWidth = 270;
constexpr int kHeight = 480;

using engine::testing::Picture;
using engine::testing::Rgba;

// Gives each test its own GL picture, engine, camera and canvas. A test adds elements with Add,
// renders with Draw, and then either samples pixels with At and Near or compares two frames with
// Compare.
class UiPictureTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A skip in SetUp also skips the test's body, so the null camera and canvas below are not
        // used when there is no GL.
        if (!gl.ready()) GTEST_SKIP() << gl.unavailable();
        UiRenderer::Install();
        camera = engine::testing::AddTopDownCamera(engine.activeScene());
        canvasObject = engine.activeScene().CreateGameObject("Canvas");
        canvas = canvasObject->AddComponent<Canvas>();
        // Fixes the canvas to the picture's size, which gives the scale of 270 / 1080 = 0.25 that
        // the pixel numbers in the tests rely on.
        canvas->screenSizeOverride = {kWidth, kHeight};
    }

    // An element with its bottom-left corner at `corner` and `size` in canvas units.
    template <class T>
    T* Add(const char* name, Vector2 corner, Vector2 size, Transform* parent = nullptr) {
        GameObject* go = engine.activeScene().CreateGameObject(name, parent ? parent : canvasObject->transform());
        auto* rt = go->AddComponent<RectTransform>();
        // With both anchors and the pivot in the parent's bottom-left corner, the anchored
        // position is the element's own corner and sizeDelta its full size. With the anchors
        // apart, sizeDelta would be added to the distance between them.
        rt->anchorMin = rt->anchorMax = rt->pivot = {0, 0};
        rt->anchoredPosition = corner;
        rt->sizeDelta = size;
        return go->AddComponent<T>();
    }

    Picture Draw() { return gl.Draw(*camera); }

    // x from the left, y from the bottom (as the canvas counts).
    static Rgba At(const Picture& p, int x, int y) { return p.AtScreen(x, y); }
    // The default tolerance lets small blending and rounding differences pass when a pixel is
    // checked against a named colour. Compare passes 2 instead, so that even faint changes between
    // two frames count.
    static bool Near(Rgba a, Rgba b, int tolerance = 24) { return engine::testing::Near(a, b, tolerance); }
    // Pixels that differ between two frames, inside and outside a pixel rectangle (grown by `margin`).
    struct Changes {
        int inside = 0, outside = 0;
    };
    // The low edges are included and the high ones are not. For a rectangle from (50, 250) to
    // (220, 325) and a margin of 1, pixels 49 to 220 across and 249 to 325 up count as inside. The
    // margin takes in soft edges that spill over by a pixel.
    static Changes Compare(const Picture& a, const Picture& b, Rect r, int margin = 1) {
        Changes c;
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x) {
                if (Near(At(a, x, y), At(b, x, y), 2)) continue;
                const bool in = x >= r.xMin() - margin && x < r.xMax() + margin && y >= r.yMin() - margin &&
                                y < r.yMax() + margin;
                (in ? c.inside : c.outside)++;
            }
        return c;
    }

    engine::testing::GlPicture gl{kWidth, kHeight};  // first: its context outlives the engine's GL objects
    Engine engine;
    Camera* camera = nullptr;
    GameObject* canvasObject = nullptr;
    Canvas* canvas = nullptr;
    // What a pixel shows where no element covers it, so it must match the colour the camera clears
    // to.
    const Rgba background{51, 51, 51};
};

TEST_F(UiPictureTest, AnImageShowsItsColourAtItsRectAndNothingElsewhere) {
    auto* image = Add<Image>("Red", {400, 800}, {200, 400});  // pixels (100, 200) to (150, 300)
    image->color = Color(1, 0, 0, 1);
    const auto p = Draw();
    EXPECT_TRUE(Near(At(p, 125, 250), {255, 0, 0})) << At(p, 125, 250).r;
    // The samples keep one or two pixels away from the edges on both sides, so the result doesn't
    // hang on how an edge pixel is rounded.
    EXPECT_TRUE(Near(At(p, 101, 201), {255, 0, 0}));
    EXPECT_TRUE(Near(At(p, 148, 298), {255, 0, 0}));
    EXPECT_TRUE(Near(At(p, 98, 250), background));
    EXPECT_TRUE(Near(At(p, 152, 250), background));
    EXPECT_TRUE(Near(At(p, 125, 302), background));
}

TEST_F(UiPictureTest, ASpriteIsTintedByTheImageColourAndKeepsItsTransparentParts) {
    auto* image = Add<Image>("Dot", {400, 800}, {400, 400});  // pixels (100, 200) to (200, 300)
    image->sprite = ProceduralSprites::Get().circle;
    image->color = Color(0, 1, 0, 1);
    const auto p = Draw();
    EXPECT_TRUE(Near(At(p, 150, 250), {0, 255, 0}));
    // The pixel is about 69 from the centre (49 each way), well outside the circle's radius of 50.
    EXPECT_TRUE(Near(At(p, 101, 201), background)) << "the circle's corner is clear";
}

TEST_F(UiPictureTest, ASlicedPanelKeepsRoundCornersAtAnySize) {
    auto* panel = Add<Image>("Panel", {200, 400}, {800, 400});  // pixels (50, 100) to (250, 200)
    panel->sprite = ProceduralSprites::Get().roundedRect;
    // Slicing keeps the corners at their own size while the middle stretches. Pixel (51, 150),
    // halfway up the left side, must therefore be solid, while the outermost corner pixels stay
    // clear.
    panel->type = ImageType::Sliced;
    const auto p = Draw();
    EXPECT_TRUE(Near(At(p, 150, 150), {255, 255, 255}));
    EXPECT_TRUE(Near(At(p, 51, 150), {255, 255, 255})) << "the straight edge reaches the rect";
    EXPECT_TRUE(Near(At(p, 150, 198), {255, 255, 255}));
    EXPECT_TRUE(Near(At(p, 50, 100), background)) << "the corner is cut round";
    EXPECT_TRUE(Near(At(p, 249, 199), background));
}

TEST_F(UiPictureTest, ATextLabelsGlyphsAppearWherePlaced) {
    auto* label = Add<TextLabel>("Label", {200, 1000}, {680, 300});  // pixels (50, 250) to (220, 325)
    label->text = "TILE 42";
    label->fontSize = 160;
    label->color = Color(1, 1, 1, 1);
    // The first frame is drawn with the label off, so that the difference between the two frames
    // is the label's own ink.
    label->SetEnabled(false);
    const auto without = Draw();
    label->SetEnabled(true);
    const auto with = Draw();

    const Rect rect{50, 250, 170, 75};
    const Changes c = Compare(without, with, rect);
    EXPECT_EQ(c.outside, 0) << "nothing drawn outside the label's rect";
    EXPECT_GT(c.inside, 300) << "the glyphs cover part of the rect";
    // Counts pixels close to full white. Any change at all would pass the check on c.inside, so
    // this one makes sure that the glyphs have a solid core and not just a faint blur.
    int bright = 0;
    for (int y = 250; y < 325; ++y)
        for (int x = 50; x < 220; ++x) bright += At(with, x, y).r > 230 ? 1 : 0;
    EXPECT_GT(bright, 150) << "solid white glyph ink";
}

TEST_F(UiPictureTest, MovingALabelMovesItsGlyphs) {
    auto* label = Add<TextLabel>("Label", {0, 0}, {400, 200});
    label->text = "88";
    label->fontSize = 120;
    // In pixels these corners are (10, 10) and (150, 375), and the label is 100 by 50, so both
    // places lie wholly within the 270 by 480 picture.
    const Vector2 corners[] = {{40, 40}, {600, 1500}};
    for (Vector2 corner : corners) {
        // The same label is moved between draws. If its old position were kept anywhere, the
        // second round would find its glyphs outside the new rectangle.
        label->rectTransform()->anchoredPosition = corner;
        label->SetEnabled(false);
        const auto without = Draw();
        label->SetEnabled(true);
        const auto with = Draw();
        const Rect rect{corner.x / 4, corner.y / 4, 100, 50};
        const Changes c = Compare(without, with, rect);
        EXPECT_EQ(c.outside, 0) << corner.x;
        EXPECT_GT(c.inside, 100) << corner.x;
    }
}

TEST_F(UiPictureTest, AnOutlineRingsTheGlyphsInItsColour) {
    auto* label = Add<TextLabel>("Label", {200, 1000}, {680, 300});
    label->text = "OO";
    label->fontSize = 200;
    label->outlineColor = Color(1, 0, 0, 1);
    // Draws a new frame on each call, so it sees the outline width set just before. The area
    // scanned is 10 pixels larger on each side than the label, to catch an outline that reaches
    // past it. Asking for low green and blue leaves out the white glyphs, and the grey background
    // fails on red.
    auto redPixels = [&] {
        const auto p = Draw();
        int red = 0;
        for (int y = 240; y < 335; ++y)
            for (int x = 40; x < 230; ++x) {
                const Rgba c = At(p, x, y);
                red += (c.r > 180 && c.g < 90 && c.b < 90) ? 1 : 0;
            }
        return red;
    };
    // The outline colour is already red here, so a width of 0 must be enough to draw none of it.
    label->outlineWidth = 0;
    EXPECT_EQ(redPixels(), 0);
    label->outlineWidth = 0.8f;
    EXPECT_GT(redPixels(), 100);
}

TEST_F(UiPictureTest, RichTextColoursItsRuns) {
    auto* label = Add<TextLabel>("Label", {200, 1000}, {680, 300});
    label->text = "<color=#00ff00>MM</color>";
    label->fontSize = 200;
    const auto p = Draw();
    int green = 0;
    for (int y = 250; y < 325; ++y)
        for (int x = 50; x < 220; ++x) {
            const Rgba c = At(p, x, y);
            // The background's red and blue, at 51, pass these limits. It is the limit on green
            // that keeps it out of the count.
            green += (c.g > 200 && c.r < 60 && c.b < 60) ? 1 : 0;
        }
    EXPECT_GT(green, 150);
}

TEST_F(UiPictureTest, LaterElementsAndHigherCanvasesDrawOnTop) {
    auto* under = Add<Image>("Under", {400, 800}, {400, 400});
    under->color = Color(1, 0, 0, 1);
    auto* over = Add<Image>("Over", {400, 800}, {400, 400});
    over->color = Color(0, 0, 1, 1);
    EXPECT_TRUE(Near(At(Draw(), 150, 250), {0, 0, 255})) << "the later sibling";

    GameObject* topObject = engine.activeScene().CreateGameObject("Top canvas");
    auto* top = topObject->AddComponent<Canvas>();
    // Both canvases need the same screen size, or the moved element would be scaled differently
    // and could miss the sample at (150, 250).
    top->screenSizeOverride = {kWidth, kHeight};
    top->sortingOrder = 5;
    // "Under" was covered by its later sibling. On the canvas with sorting order 5 it must come
    // out on top, although it was created first.
    under->transform()->SetParent(topObject->transform(), false);
    EXPECT_TRUE(Near(At(Draw(), 150, 250), {255, 0, 0})) << "the higher canvas";
}

TEST_F(UiPictureTest, AnImageWithTheFadeMaterialCoversTheScreenAtFullProgressOnly) {
    auto* marker = Add<Image>("Marker", {400, 800}, {400, 400});
    marker->color = Color(1, 0, 0, 1);
    // Added after the marker so that it draws over it. Its size of 0 doesn't matter, since Stretch
    // makes it fill the canvas.
    auto* cover = Add<Image>("Fade", {0, 0}, {0, 0});
    cover->rectTransform()->Stretch();
    auto fade = std::make_shared<Material>("Fade");
    fade->SetColor("_Color", Color(0, 0, 0, 1));
    cover->material = fade;

    // The image shares this material, so setting a value here reaches the next Draw without
    // assigning the material again.
    fade->SetFloat("_Progress", 0);
    const auto clear = Draw();
    EXPECT_TRUE(Near(At(clear, 150, 250), {255, 0, 0})) << "at 0 the picture shows through";
    EXPECT_TRUE(Near(At(clear, 10, 10), background));

    fade->SetFloat("_Progress", 1);
    const auto covered = Draw();
    EXPECT_TRUE(Near(At(covered, 150, 250), {0, 0, 0}));
    EXPECT_TRUE(Near(At(covered, 10, 10), {0, 0, 0}));
    // The far corner shows that the stretched cover reaches the last pixel.
    EXPECT_TRUE(Near(At(covered, kWidth - 1, kHeight - 1), {0, 0, 0}));

    // Takes the cover away and draws once more: the marker, which has no material, must not be
    // left with the fade's shader or its values.
    cover->material = nullptr;
    cover->SetEnabled(false);
    EXPECT_TRUE(Near(At(Draw(), 150, 250), {255, 0, 0})) << "the interface's own shader is back for the rest";
}

TEST_F(UiPictureTest, TheInterfaceFadeClosesInFromTheEdgesAsItsProgressRises) {
    auto* picture = Add<Image>("Picture", {0, 0}, {0, 0});
    picture->rectTransform()->Stretch();
    picture->color = Color(1, 0, 0, 1);
    auto* cover = Add<Image>("Fade", {0, 0}, {0, 0});
    cover->rectTransform()->Stretch();
    cover->material = std::make_shared<Material>(Shaders::kInterfaceFade);
    cover->material->SetColor(ShaderProps::kColor, Color(0, 0, 0, 1));
    struct Case {
        float progress;
        Rgba centre, corner;
    };
    const Rgba red{255, 0, 0}, black{0, 0, 0};
    // Halfway, the corners are already black while the centre still shows the red picture. This
    // tells a fade that closes in from one that darkens evenly, where both would change together.
    const Case cases[] = {{0, red, red}, {0.5f, red, black}, {1, black, black}};
    for (const Case& c : cases) {
        cover->material->SetFloat(ShaderProps::kProgress, c.progress);
        const auto p = Draw();
        EXPECT_TRUE(Near(At(p, kWidth / 2, kHeight / 2), c.centre)) << "centre at " << c.progress;
        // The outermost pixel in each corner, so a cover that stops short of an edge would show up
        // as red.
        for (const auto& [x, y] : {std::pair{0, 0}, {kWidth - 1, 0}, {0, kHeight - 1}, {kWidth - 1, kHeight - 1}})
            EXPECT_TRUE(Near(At(p, x, y), c.corner)) << "corner " << x << "," << y << " at " << c.progress;
    }
}

TEST_F(UiPictureTest, ALabelInTheSceneDrawsAtItsWorldPlace) {
    GameObject* go = engine.activeScene().CreateGameObject("Tile number");
    go->transform()->SetPosition({2, 0, 0});
    go->transform()->SetEulerAngles({90, 0, 0});  // lying flat, facing up at the camera
    auto* label = go->AddComponent<TextLabel>();
    label->SetText("7");
    label->fontSize = 1.5f;
    // The object is created without the canvas as its parent, so the label has to be drawn through
    // the camera, with a font size in world units.
    ASSERT_FALSE(label->onCanvas());

    label->SetEnabled(false);
    const auto without = Draw();
    label->SetEnabled(true);
    const auto with = Draw();

    const Vector3 s = camera->WorldToScreenPoint({2, 0, 0});
    // A box of 80 by 80 pixels around the projected point. The label has to draw inside it and
    // nowhere else, so one placed by canvas rules or at the world's origin would be caught if its
    // glyphs fell outside.
    const Rect around{s.x - 40, s.y - 40, 80, 80};
    const Changes c = Compare(without, with, around);
    EXPECT_EQ(c.outside, 0);
    EXPECT_GT(c.inside, 100);
}

}  // namespace
}  // namespace engine
