// Pictures drawn on real GL (SDL's offscreen driver with Mesa), read back and checked at known pixels.
// No golden images: each check compares against another frame or against a colour the shader must give.
#include "support/PictureTest.h"

#include <gtest/gtest.h>

#include <ostream>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/log/LogCapture.h"
#include "engine/render/Camera.h"
#include "engine/render/ImageEffect.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshFactory.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderPasses.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/ShaderNames.h"
#include "engine/render/gl/GlShaderLibrary.h"
#include "engine/render/gl/SpriteBatch.h"

namespace engine {
namespace {

// Width and height differ, so swapping the two would show in the sampled positions and in the size
// checks.
constexpr int kWidth = 120;
constexpr int kHeight = 160;

using engine::testing::ExpectNear;
using engine::testing::Picture;
using engine::testing::Rgba;

// Gives each test an offscreen GL target, an engine and a camera looking down on the scene.
// Members are built before SetUp runs, in the order they are declared: render reads gl in its
// initializer, so it must stay after it. A typical test adds objects, calls Draw and samples the
// returned pixels.
class GlPictureTest : public ::testing::Test {
protected:
    void SetUp() override {
        // GTEST_SKIP returns from SetUp and keeps the test body from running, so no body sees the
        // null camera or render.
        if (!gl.ready()) GTEST_SKIP() << gl.unavailable();
        camera = engine::testing::AddTopDownCamera(engine.activeScene());
    }

    // Each call makes a new box mesh, so tiles that share a material still have a mesh each until
    // the caller replaces it. The 2 x 2 footprint is centred on the position: a tile at x -2.5
    // covers -3.5 to -1.5.
    MeshRenderer* AddTile(Vector3 position, std::shared_ptr<Material> material, float height = 0.2f) {
        GameObject* go = engine.activeScene().CreateGameObject("Tile");
        go->transform()->SetPosition(position);
        auto* r = go->AddComponent<MeshRenderer>();
        r->mesh = Meshes::Box({2, height, 2});
        r->SetSharedMaterial(std::move(material));
        return r;
    }

    Picture Draw() { return gl.Draw(*camera); }

    // The pixel under a world point.
    Rgba AtWorld(const Picture& p, Vector3 world) const {
        const Vector3 s = camera->WorldToScreenPoint(world);
        return p.AtScreen(static_cast<int>(s.x), static_cast<int>(s.y));
    }

    engine::testing::GlPicture gl{kWidth, kHeight};  // first: its context outlives the engine's GL objects
    RenderSystem* const render = gl.ready() ? &gl.render() : nullptr;
    Engine engine;
    Camera* camera = nullptr;
};

struct SharedTileCase {
    const char* what;
    bool sharedMesh;  // one mesh for all tiles: drawn as one instanced draw
    int drawCalls;
    // Names the case in test output.
    friend void PrintTo(const SharedTileCase& c, std::ostream* os) { *os << c.what; }
};

class TileBlocks : public GlPictureTest, public ::testing::WithParamInterface<SharedTileCase> {};

// Runs once with one mesh for all tiles and once with a mesh each, and expects the same colours
// from both. Each tile's colour travels in its property block, so three tiles can share one
// material and still go out as one instanced draw.
TEST_P(TileBlocks, TilesSharingOneMaterialKeepTheirOwnBackgroundsThroughPropertyBlocks) {
    auto shared = std::make_shared<Material>(Shaders::kTile);
    const Color colours[3] = {{0.9f, 0.1f, 0.1f}, {0.1f, 0.2f, 0.9f}, {0.1f, 0.85f, 0.15f}};
    const Vector3 places[3] = {{-2.5f, 0, -2}, {2.5f, 0, -2}, {0, 0, 3}};
    auto mesh = Meshes::Box({2, 0.2f, 2});
    MeshRenderer* tiles[3];
    for (int i = 0; i < 3; ++i) {
        tiles[i] = AddTile(places[i], shared);
        if (GetParam().sharedMesh) tiles[i]->mesh = mesh;
        MaterialPropertyBlock block;
        block.SetColor(ShaderProps::kBackground, colours[i]);
        block.SetFloat(ShaderProps::kMaskOpacity, 0);
        tiles[i]->SetPropertyBlock(block);
    }
    const auto pixels = Draw();
    EXPECT_EQ(render->stats().drawCalls, GetParam().drawCalls) << GetParam().what;
    for (int i = 0; i < 3; ++i) {
        const Rgba p = AtWorld(pixels, places[i] + Vector3(0, 0.1f, 0));
        const int channel[3] = {p.r, p.g, p.b};
        // Picks the main channel of each tile's colour: tile 0 is red (0), tile 1 blue (2) and
        // tile 2 green (1).
        const int strongest = i == 0 ? 0 : i == 1 ? 2 : 1;
        for (int c = 0; c < 3; ++c) {
            if (c == strongest) continue;
            // Channels are compared with each other because shading may change the exact values.
            // Unshaded, the blue tile has about 230 in blue against 51 in green, far over the
            // margin of 60.
            EXPECT_GT(channel[strongest], channel[c] + 60) << GetParam().what << ", tile " << i;
        }
    }
    EXPECT_FALSE(shared->HasProperty(ShaderProps::kBackground)) << "the shared material is untouched";
    // A property block is not a private material: the tiles must go on sharing one, or they could
    // not be batched.
    EXPECT_FALSE(tiles[0]->hasOwnMaterial());
}

INSTANTIATE_TEST_SUITE_P(Batching, TileBlocks,
                         ::testing::Values(SharedTileCase{"one mesh, instanced", true, 1},
                                           SharedTileCase{"a mesh each, drawn one by one", false, 3}));

TEST_F(GlPictureTest, InstancedAndSingleDrawsGiveTheSamePicture) {
    // Two lit cubes of one mesh and material go out as one instanced draw; with their own meshes, as two draws.
    auto material = std::make_shared<Material>(Shaders::kLit);
    material->SetColorMain(Color(0.7f, 0.5f, 0.3f));
    auto mesh = Meshes::Sphere(0.9f);
    MeshRenderer* a = AddTile({-1.5f, 0, 0}, material);
    MeshRenderer* b = AddTile({1.5f, 0, 0}, material);
    a->mesh = b->mesh = mesh;
    // Under a non-uniform scale normals need a different transform from positions, so this sphere
    // would show it if the two paths treated normals differently.
    a->transform()->SetLocalScale({1, 2, 1});
    const auto instanced = Draw();
    ASSERT_EQ(render->stats().drawCalls, 1);
    // An equal sphere in a second mesh object splits the batch without changing the geometry.
    b->mesh = Meshes::Sphere(0.9f);
    const auto single = Draw();
    ASSERT_EQ(render->stats().drawCalls, 2);
    int worst = 0;
    // Finds the largest difference in any byte of the two pictures. Up to 2 of 255 is accepted,
    // which leaves room for rounding.
    for (size_t i = 0; i < instanced.rgba.size(); ++i) worst = std::max(worst, std::abs(static_cast<int>(instanced.rgba[i]) - static_cast<int>(single.rgba[i])));
    EXPECT_LE(worst, 2) << "the two paths shade alike";
}

TEST_F(GlPictureTest, AnOverlayAtZeroOpacityLeavesThePictureAndAtOneShowsItsTint) {
    auto ground = std::make_shared<Material>(Shaders::kLit);
    ground->SetColorMain(Color(0.8f, 0.7f, 0.3f));
    AddTile({0, 0, 0}, ground);
    const auto before = Draw();

    auto overlayMaterial = std::make_shared<Material>(Shaders::kOverlay);
    overlayMaterial->SetColor(ShaderProps::kTint, Color(0, 1, 0, 1));
    overlayMaterial->SetFloat(ShaderProps::kGlobalOpacity, 0);
    MeshRenderer* overlay = AddTile({0, 0.3f, 0}, overlayMaterial, 0.01f);
    EXPECT_EQ(Draw(), before) << "opacity 0 changes no pixel";

    // material() gives this renderer its own copy, so the shared overlayMaterial keeps its opacity
    // of 0, as checked below.
    overlay->material()->SetFloat(ShaderProps::kGlobalOpacity, 1);
    const auto after = Draw();
    ExpectNear(AtWorld(after, {0, 0.3f, 0}), {0, 255, 0, 255}, 2, "a full-opacity overlay shows its tint");
    EXPECT_EQ(overlayMaterial->GetFloat(ShaderProps::kGlobalOpacity), 0) << "the own copy took the change";
}

TEST_F(GlPictureTest, AFadeAtFullProgressCoversTheScreenAndAtZeroLeavesIt) {
    auto ground = std::make_shared<Material>(Shaders::kLit);
    AddTile({0, 0, 0}, ground);
    const auto before = Draw();

    auto* effect = camera->gameObject()->AddComponent<MaterialImageEffect>();
    effect->effectMaterial = std::make_shared<Material>(Shaders::kFade);
    effect->effectMaterial->SetColor(ShaderProps::kColor, Color(1, 0, 1, 1));
    effect->effectMaterial->SetFloat(ShaderProps::kProgress, 0);
    EXPECT_EQ(Draw(), before);

    effect->effectMaterial->SetFloat(ShaderProps::kProgress, 1);
    const auto covered = Draw();
    // Two opposite corners, the centre and a point near the bottom left are sampled, so a cover
    // that stops short of either corner is noticed.
    for (auto [x, y] : {std::pair{0, 0}, {kWidth / 2, kHeight / 2}, {kWidth - 1, kHeight - 1}, {5, kHeight - 3}})
        ExpectNear(covered.At(x, y), {255, 0, 255, 255}, 1, "covered");
}

TEST_F(GlPictureTest, ABorderPassAtZeroOpacityChangesNoPixelAndAtFullOpacityTintsOnlyTheEdges) {
    AddTile({0, 0, 0}, std::make_shared<Material>(Shaders::kLit));
    const auto before = Draw();

    auto* effect = camera->gameObject()->AddComponent<MaterialImageEffect>();
    effect->effectMaterial = std::make_shared<Material>(Shaders::kWarningBorder);
    Material& border = *effect->effectMaterial;
    border.SetColor(ShaderProps::kTint, Color(1, 0, 0, 1));
    border.SetFloat(ShaderProps::kWidth, 0.1f);
    // Equal minimum and maximum opacity leave no range to vary over, so the edge has one expected
    // colour.
    border.SetFloat(ShaderProps::kMinOpacity, 1);
    border.SetFloat(ShaderProps::kMaxOpacity, 1);
    border.SetFloat(ShaderProps::kBlurWidth, 0.05f);
    border.SetFloat(ShaderProps::kBlurOpacity, 0.5f);
    border.SetFloat(ShaderProps::kGlobalOpacity, 0);
    EXPECT_EQ(Draw(), before);

    border.SetFloat(ShaderProps::kGlobalOpacity, 1);
    const auto shown = Draw();
    ExpectNear(shown.At(0, kHeight / 2), {255, 0, 0, 255}, 2, "the left edge");
    ExpectNear(shown.At(kWidth / 2, 0), {255, 0, 0, 255}, 2, "the top edge");
    // The centre is compared with the earlier frame at tolerance 0: the border may not shift a
    // pixel it does not cover by even one step.
    const Rgba centreBefore = before.At(kWidth / 2, kHeight / 2);
    ExpectNear(shown.At(kWidth / 2, kHeight / 2), centreBefore, 0, "the centre is untouched");
}

TEST_F(GlPictureTest, EffectsChainInOrderAndAnIdleOneChangesNothing) {
    AddTile({0, 0, 0}, std::make_shared<Material>(Shaders::kLit));
    auto* fade = camera->gameObject()->AddComponent<MaterialImageEffect>();
    fade->effectMaterial = std::make_shared<Material>(Shaders::kFade);
    fade->effectMaterial->SetColor(ShaderProps::kColor, Color(0, 0, 1, 1));
    // Halfway, the fade should give a picture unlike the bare scene, so a second pass that read
    // the scene instead of the first one's output would be noticed.
    fade->effectMaterial->SetFloat(ShaderProps::kProgress, 0.5f);
    const auto fadeOnly = Draw();
    auto* border = camera->gameObject()->AddComponent<MaterialImageEffect>();
    border->effectMaterial = std::make_shared<Material>(Shaders::kWarningBorder);
    border->effectMaterial->SetFloat(ShaderProps::kGlobalOpacity, 0);
    // The idle border still runs and counts as a pass, so the fade's picture has to come through
    // it byte for byte.
    EXPECT_EQ(Draw(), fadeOnly) << "a second, idle pass keeps the first one's picture";
    EXPECT_EQ(render->stats().passes, 2);
    // Three passes go back and forth between the offscreen pictures before the last lands on screen.
    fade->effectMaterial->SetFloat(ShaderProps::kProgress, 1);
    auto* third = camera->gameObject()->AddComponent<MaterialImageEffect>();
    third->effectMaterial = std::make_shared<Material>(Shaders::kBlit);
    ExpectNear(Draw().At(kWidth / 2, kHeight / 2), {0, 0, 255, 255}, 1, "fade, idle border, copy: covered");
    EXPECT_EQ(render->stats().passes, 3);
    third->SetEnabled(false);
    border->SetEnabled(false);
    fade->SetEnabled(false);
    // The stats describe the last frame drawn, so switching the effects off changes nothing until
    // the next Draw.
    EXPECT_EQ(render->stats().passes, 3);
    Draw();
    EXPECT_EQ(render->stats().passes, 0) << "disabled effects do not run";
}

TEST_F(GlPictureTest, AResizedTargetReadsBackAtItsNewSize) {
    AddTile({0, 0, 0}, std::make_shared<Material>(Shaders::kLit));
    Draw();
    // Calls the render system directly to get a size other than the fixture's 120 x 160. The
    // camera's aspect must follow, from 0.75 to about 0.714.
    render->Render(*camera, 50, 70);
    std::vector<uint8_t> pixels;
    int w = 0, h = 0;
    std::string error;
    ASSERT_TRUE(render->ReadPixels(pixels, w, h, error)) << error;
    EXPECT_EQ(w, 50);
    EXPECT_EQ(h, 70);
    EXPECT_EQ(pixels.size(), 50u * 70u * 4u);
    EXPECT_FLOAT_EQ(camera->aspect(), 50.0f / 70.0f);
}

TEST_F(GlPictureTest, PassesRunWithTheCamerasMatricesAndOverlayQuadsLandWherePlaced) {
    // Starts as a zero matrix, so a world pass that never ran could not match the camera's matrix.
    Matrix4 seenViewProjection(0.0f);
    const RenderPassId world = RenderPasses::AddWorldPass([&](const CameraView& v) { seenViewProjection = v.viewProjection; });
    gl::SpriteBatch batch;
    gl::Texture2D texture;
    std::string error;
    // All four texels are the same, so texture filtering cannot change the colour that is read
    // back.
    const uint8_t yellow[4 * 4] = {255, 255, 0, 255, 255, 255, 0, 255, 255, 255, 0, 255, 255, 255, 0, 255};
    const RenderPassId overlay = RenderPasses::AddOverlayPass([&](const OverlayView& v) {
        // Uploads on the first run of the pass and keeps the texture for later ones. ASSERT_TRUE
        // returns from the lambda only, so the test itself goes on after a failed upload.
        if (!texture.valid()) {
            ASSERT_TRUE(texture.Upload(2, 2, gl::TextureFormat::RGBA8, yellow, error)) << error;
        }
        batch.Begin(v);
        // 20 x 10 pixels, 10 from the left and 30 from the bottom.
        batch.Draw(&texture, {10, 30}, {30, 40}, Color::White());
        batch.End();
    });

    const auto pixels = Draw();
    // Both callbacks hold references to locals of this test and must be gone before those are
    // destroyed, or a later frame would use dead objects.
    RenderPasses::Remove(world);
    RenderPasses::Remove(overlay);
    const CameraView expected = camera->BuildView();
    EXPECT_EQ(seenViewProjection, expected.viewProjection);
    // Overlay positions count from the bottom while At counts rows from the top, so height 35 is
    // row 160 - 1 - 35 = 124. The quad spans x 10 to 30 and y 30 to 40: x 20 is inside it and x 35
    // is 5 pixels past its right edge.
    ExpectNear(pixels.At(20, kHeight - 1 - 35), {255, 255, 0, 255}, 1, "inside the quad");
    ExpectNear(pixels.At(35, kHeight - 1 - 35), {51, 51, 51, 255}, 1, "beside it, the clear colour");
    EXPECT_EQ(batch.drawCalls(), 1);
}

TEST_F(GlPictureTest, LinesAndParticlesDrawTheirColours) {
    GameObject* lineObject = engine.activeScene().CreateGameObject("Line");
    auto* line = lineObject->AddComponent<LineRenderer>();
    const Vector3 points[2] = {{-3, 0, -2}, {3, 0, -2}};
    line->SetPositions(points, 2);
    line->startWidth = line->endWidth = 0.6f;
    line->startColor = line->endColor = Color(0, 1, 1, 1);

    GameObject* sparks = engine.activeScene().CreateGameObject("Sparks");
    sparks->transform()->SetPosition({0, 0, 3});
    auto* particles = sparks->AddComponent<ParticleSystem>();
    // Speed 0 and a box shape of no size keep the particle at its object's position (0, 0, 3),
    // where it is sampled. Equal start and end colours keep its age out of the result.
    particles->main.startSpeed = 0;
    particles->main.startSize = 1.5f;
    particles->main.startLifetime = 10;
    particles->main.startColor = particles->main.endColor = Color(1, 1, 0, 1);
    particles->shape.shapeType = ParticleShapeType::Box;
    particles->shape.scale = {0, 0, 0};
    particles->emission.bursts = {{0, 1}};
    particles->Play();
    // A small step lets the burst at time 0 release its one particle, and the lifetime of 10 keeps
    // it alive for the frame.
    particles->Simulate(0.01f);
    ASSERT_EQ(particles->particleCount(), 1);

    const auto pixels = Draw();
    ExpectNear(AtWorld(pixels, {0, 0, -2}), {0, 255, 255, 255}, 3, "the line's middle");
    ExpectNear(AtWorld(pixels, {0, 0, 3}), {255, 255, 0, 255}, 3, "the particle's centre");
}

TEST_F(GlPictureTest, AnOutlinedLineShowsItsColourBetweenDarkEdgesOnAWhiteFloor) {
    auto white = std::make_shared<Material>(Shaders::kUnlit);
    // The floor's top is at -0.4, below the line at 0, and the unlit material is white when no
    // colour is set.
    AddTile({0, -0.5f, 0}, white)->mesh = Meshes::Box({20, 0.2f, 20});
    GameObject* lineObject = engine.activeScene().CreateGameObject("Line");
    auto* line = lineObject->AddComponent<LineRenderer>();
    const Vector3 points[2] = {{0, 0, -3}, {0, 0, 3}};
    line->SetPositions(points, 2);
    line->widthInPixels = true;
    // The line runs along z, which is up and down on the screen, so 20 pixels cover columns 50 to
    // 70 around the centre at 60.
    line->startWidth = line->endWidth = 20;
    line->startColor = line->endColor = Color(1, 0.85f, 0, 1);
    auto material = std::make_shared<Material>(Shaders::kLine);
    material->SetColor(ShaderProps::kOutlineColor, Color(0.1f, 0.05f, 0, 1));
    material->SetFloat(ShaderProps::kOutlineWidth, 0.4f);
    line->SetSharedMaterial(material);

    const auto pixels = Draw();
    const int row = kHeight / 2, centre = kWidth / 2;
    ExpectNear(pixels.At(centre, row), {255, 217, 0, 255}, 3, "the middle: the line's colour");
    for (int side : {-1, 1}) {
        // Columns 52 and 68 lie 2 pixels inside the edges, and columns 48 and 72 below lie 2
        // pixels outside. The outline colour 0.1, 0.05, 0 is 26, 13, 0 in bytes; its tolerance is
        // wider than that of the other samples.
        ExpectNear(pixels.At(centre + side * 8, row), {26, 13, 0, 255}, 12, "inside each edge: the outline");
        ExpectNear(pixels.At(centre + side * 12, row), {255, 255, 255, 255}, 3, "past it: the floor");
    }
}

TEST_F(GlPictureTest, BackFacesAreSkippedUnlessTheMaterialSaysOtherwise) {
    // The camera sits inside a big box: it sees only the box's back faces.
    auto material = std::make_shared<Material>(Shaders::kUnlit);
    material->SetColorMain(Color(1, 0.5f, 0));
    MeshRenderer* room = AddTile({0, 10, 0}, material);
    // Centred at height 10, the box reaches from -5 to 25 and so encloses the camera.
    room->mesh = Meshes::Box({30, 30, 30});
    ExpectNear(Draw().At(kWidth / 2, kHeight / 2), {51, 51, 51, 255}, 1, "culled: the clear colour");
    // The renderer still uses this shared material, as nothing here asked for its own copy, so the
    // change reaches the next frame.
    material->cullBackFaces = false;
    ExpectNear(Draw().At(kWidth / 2, kHeight / 2), {255, 128, 0, 255}, 1, "two-sided: the box's inside");
}

TEST_F(GlPictureTest, AMirroredMeshStillShowsItsOutside) {
    auto material = std::make_shared<Material>(Shaders::kUnlit);
    material->SetColorMain(Color(0, 1, 0));
    MeshRenderer* mirrored = AddTile({0, 0, 0}, material);
    mirrored->transform()->SetLocalScale({-1, 1, 1});
    ExpectNear(Draw().At(kWidth / 2, kHeight / 2), {0, 255, 0, 255}, 1, "a negative scale flips the winding");
}

TEST_F(GlPictureTest, VisibilityOnGlAnswersAsOnTheNullBackEnd) {
    MeshRenderer* seen = AddTile({0, 0, 0}, std::make_shared<Material>(Shaders::kLit));
    MeshRenderer* above = AddTile({0, 20, 0}, std::make_shared<Material>(Shaders::kLit));  // behind the camera
    MeshRenderer* aside = AddTile({40, 0, 0}, std::make_shared<Material>(Shaders::kLit));
    // Visibility is read after a frame, so the scene has to be drawn before the answers are
    // checked.
    Draw();
    EXPECT_TRUE(seen->isVisible());
    EXPECT_FALSE(above->isVisible());
    EXPECT_FALSE(aside->isVisible());
}

TEST_F(GlPictureTest, AScreenshotIsAPngOfTheLastFrame) {
    AddTile({0, 0, 0}, std::make_shared<Material>(Shaders::kLit));
    Draw();
    const std::string path = (std::filesystem::temp_directory_path() / "tileleap-render-test.png").string();
    std::string error;
    ASSERT_TRUE(render->SaveScreenshot(path, error)) << error;
    const std::optional<Picture> loaded = engine::testing::LoadPng(path);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->width, kWidth);
    EXPECT_EQ(loaded->height, kHeight);
    std::remove(path.c_str());

    // A folder that does not exist makes the save fail: the call must return false and put the
    // path in the message.
    EXPECT_FALSE(render->SaveScreenshot("/no/such/folder/shot.png", error));
    EXPECT_NE(error.find("/no/such/folder"), std::string::npos) << error;
}

TEST_F(GlPictureTest, AShaderThatFailsToCompileIsReportedWithItsNameAndStage) {
    gl::ShaderLibrary* library = gl::ShaderLibrary::current();
    ASSERT_NE(library, nullptr);
    std::string error;
    // Only the fragment source is broken, so the message must name that stage. A refused shader
    // must not stay in the library, so Find gives null afterwards.
    EXPECT_FALSE(library->Register({"Broken", "void main() { gl_Position = vec4(0.0); }", "void main() { oops; }", {}}, error));
    EXPECT_NE(error.find("shader Broken"), std::string::npos) << error;
    EXPECT_NE(error.find("fragment"), std::string::npos) << error;
    EXPECT_EQ(library->Find("Broken"), nullptr);
}

TEST_F(GlPictureTest, TheBackEndSaysWhichShadersItDrawsWithoutReportingTheOnesItLacks) {
    engine::LogCapture log;
    EXPECT_TRUE(render->HasShader(Shaders::kInterfaceFade));
    EXPECT_TRUE(render->HasShader(Shaders::kLit));
    EXPECT_FALSE(render->HasShader("NoSuchShader"));
    // HasShader only asks, so a name the library lacks gives false and no error in the log.
    EXPECT_FALSE(log.Contains(engine::LogLevel::Error, "NoSuchShader"));
    EXPECT_FALSE(RenderSystem::CreateNull()->HasShader(Shaders::kLit)) << "the null back end draws nothing";
}

TEST_F(GlPictureTest, AMaterialWithAnUnknownShaderIsSkippedNotFatal) {
    AddTile({0, 0, 0}, std::make_shared<Material>("NoSuchShader"));
    const auto pixels = Draw();
    ExpectNear(pixels.At(kWidth / 2, kHeight / 2), {51, 51, 51, 255}, 1, "only the clear colour");
}

// Builds its own OpenGL ES target instead of using the fixture, which opens one of the default
// kind. Having no context, or a desktop one, skips the test, while an ES context whose back end is
// not ready fails it. The checks must stay in this order, because the epoxy query needs a current
// context.
TEST(GlEsShaders, EveryBuiltInShaderCompilesAndDrawsOnOpenGlEs3) {
    engine::testing::GlPicture es(64, 64, engine::testing::GlFlavour::Es);
    if (!es.hasContext()) GTEST_SKIP() << es.unavailable();
    if (epoxy_is_desktop_gl()) GTEST_SKIP() << "the driver gave a desktop context";
    ASSERT_TRUE(es.ready()) << es.unavailable() << ": a shader that OpenGL ES refuses fails here";
    // A lit tile under a camera: the picture is not just the clear colour.
    Engine engine;
    GameObject* cam = engine.activeScene().CreateGameObject("Camera");
    cam->transform()->SetPosition({0, 5, 0});
    cam->transform()->SetEulerAngles({90, 0, 0});
    auto* camera = cam->AddComponent<Camera>();
    camera->backgroundColor = Color::Black();
    auto* tile = engine.activeScene().CreateGameObject("Tile")->AddComponent<MeshRenderer>();
    tile->mesh = Meshes::Box({2, 0.2f, 2});
    auto material = std::make_shared<Material>(Shaders::kLit);
    material->SetColorMain(Color(1, 1, 1));
    tile->SetSharedMaterial(material);
    // Pixel (32, 32) is the middle of the 64 x 64 picture. The background's red is 0, so a value
    // above 60 must come from the tile.
    EXPECT_GT(es.Draw(*camera).At(32, 32).r, 60);
}

}  // namespace
}  // namespace engine
