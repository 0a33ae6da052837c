// The player's aiming arc as a player sees it: the real game at the phone's 540 x 960, drawn by the real GL renderer
// (SDL's offscreen driver with Mesa) on desktop OpenGL and on OpenGL ES 3.0, read back pixel by pixel across the arc
// where it runs over the white track.
#include "support/GlTestContext.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/app/HeadlessApp.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/settings/Settings.h"
#include "engine/ui/UiRenderer.h"
#include "game/GameScene.h"
#include "game/assembly/ArcLanding.h"
#include "game/assembly/Racer.h"
#include "game/assembly/RacerChannels.h"
#include "support/Live.h"

namespace {

namespace fs = std::filesystem;
using engine::Vector2;
using engine::Vector3;
using test_support::Live;

constexpr int kWidth = 540;
constexpr int kHeight = 960;

struct Rgb {
    float r, g, b;
    // Relative luminance of an sRGB colour, as contrast ratios use it.
    float luminance() const {
        auto lin = [](float c) { return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f); };
        return 0.2126f * lin(r) + 0.7152f * lin(g) + 0.0722f * lin(b);
    }
};

float Contrast(Rgb a, Rgb b) {
    const float la = a.luminance(), lb = b.luminance();
    return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

// What one cut across the arc shows: the ribbon's width in pixels, its middle, its darkest pixel and the track
// just beyond it on either side.
struct Cut {
    float width = 0;
    Rgb middle{}, darkest{1, 1, 1}, track{};
    bool overTrack = false;
};

class ArcPictureTest : public ::testing::TestWithParam<engine::testing::GlFlavour> {
protected:
    void SetUp() override {
        if (!context.ok()) GTEST_SKIP() << "no offscreen GL context (" << context.error() << ")";
        std::string error;
        render = engine::RenderSystem::CreateGl(error);
        if (!render) GTEST_SKIP() << "GL back end unavailable: " << error;
        engine::UiRenderer::Install();
        folder = fs::temp_directory_path() / ("tileleap-arc-picture-" + std::to_string(::getpid()));
        fs::remove_all(folder);
        engine::Settings::Install(engine::Settings(folder));
        app = std::make_unique<engine::HeadlessApp>();
        render->AttachToEngine(app->engine(), [](int& w, int& h) { w = kWidth, h = kHeight; });
        app->input().SetScreenSize({kWidth, kHeight});
        game = std::make_unique<GameScene>(app->engine(), GameSceneOptions{});
        app->RunFrames(60);
    }
    void TearDown() override {
        game.reset();
        if (app) app->engine().onRender = nullptr;
        app.reset();
        render.reset();
        engine::Settings::Uninstall();
        fs::remove_all(folder);
    }

    engine::LineRenderer& PlayersArc() {
        engine::GameObject& player = Live(app->engine().activeScene().FindWithTag("Player"));
        engine::Transform& racer = *Live(player.GetComponentInParent<RacerChannels>()).transform();
        return Live(Live(racer.Find(RacerPaths::kTrajectory)).gameObject()->GetComponent<engine::LineRenderer>());
    }

    // Presses in the middle and drags up by `pixels`, then holds still while the arc settles.
    void AimUp(float pixels) {
        engine::ScriptedInput& input = app->input();
        const Vector2 from{kWidth * 0.5f, kHeight * 0.45f};
        input.Press(from);
        app->RunFrames(2);
        for (int i = 1; i <= 10; ++i) {
            input.MoveTo(from + Vector2(0, pixels * static_cast<float>(i) / 10));
            app->RunFrames(1);
        }
        app->RunFrames(20);
    }

    Rgb Pixel(const std::vector<uint8_t>& p, Vector2 at) const {
        const int x = std::clamp(static_cast<int>(at.x), 0, kWidth - 1);
        const int y = std::clamp(kHeight - 1 - static_cast<int>(at.y), 0, kHeight - 1);  // rows run top down
        const size_t i = (static_cast<size_t>(y) * kWidth + static_cast<size_t>(x)) * 4;
        return {p[i] / 255.0f, p[i + 1] / 255.0f, p[i + 2] / 255.0f};
    }
    static bool IsTrack(Rgb c) { return std::min({c.r, c.g, c.b}) > 0.75f; }

    // Walks from the arc's centre line both ways across it until the track shows again.
    Cut CutAcross(const std::vector<uint8_t>& pixels, Vector2 centre, Vector2 across) const {
        constexpr float kFarthest = 20;  // pixels: a ribbon no wider than twice this
        Cut cut;
        cut.middle = Pixel(pixels, centre);
        cut.overTrack = true;
        for (float side : {1.0f, -1.0f}) {
            const Vector2 way = across * side;
            float d = 0;
            for (; d < kFarthest && !IsTrack(Pixel(pixels, centre + way * d)); d += 0.25f) {
                const Rgb c = Pixel(pixels, centre + way * d);
                if (c.luminance() < cut.darkest.luminance()) cut.darkest = c;
            }
            cut.width += d;
            cut.track = Pixel(pixels, centre + way * (d + 3));
            cut.overTrack = cut.overTrack && d < kFarthest && IsTrack(cut.track);
        }
        return cut;
    }

    engine::testing::GlTestContext context{kWidth, kHeight, GetParam()};
    std::unique_ptr<engine::RenderSystem> render;
    fs::path folder;
    std::unique_ptr<engine::HeadlessApp> app;
    std::unique_ptr<GameScene> game;
};

INSTANTIATE_TEST_SUITE_P(OnGl, ArcPictureTest, engine::testing::GlFlavours(), engine::testing::GlFlavourName);

TEST_P(ArcPictureTest, TheArcIsAFewPixelsWideAndItsDarkEdgeStandsOutOnTheWhiteTrack) {
    AimUp(90);
    engine::LineRenderer& arc = PlayersArc();
    ASSERT_GE(arc.positionCount(), 4) << "the arc is drawn while aiming";
    std::vector<uint8_t> pixels;
    int w = 0, h = 0;
    std::string error;
    ASSERT_TRUE(render->ReadPixels(pixels, w, h, error)) << error;

    const engine::Camera& camera = Live(engine::Camera::main());
    std::vector<Cut> cuts;
    for (int i = 1; i + 1 < arc.positionCount(); ++i) {
        const Vector3 a = camera.WorldToScreenPoint(arc.GetPosition(i - 1));
        const Vector3 b = camera.WorldToScreenPoint(arc.GetPosition(i + 1));
        const Vector3 p = camera.WorldToScreenPoint(arc.GetPosition(i));
        const Vector2 along = glm::normalize(Vector2(b) - Vector2(a));
        const Cut cut = CutAcross(pixels, Vector2(p), {-along.y, along.x});
        if (cut.overTrack) cuts.push_back(cut);
    }
    ASSERT_GE(cuts.size(), 3u) << "enough of the arc runs over the track to judge it";
    // The middle cut: a tile's printed number touching the arc must not decide the result.
    std::sort(cuts.begin(), cuts.end(), [](const Cut& x, const Cut& y) { return x.width < y.width; });
    const Cut& typical = cuts[cuts.size() / 2];
    EXPECT_GE(typical.width, 6.0f);
    EXPECT_LE(typical.width, 12.0f);
    EXPECT_GE(Contrast(typical.darkest, typical.track), 4.5f) << "the outline against the track";

    // Its middle has the colour of a plain landing: the aim ends on a tile.
    const engine::Color yellow = ArcPalette{}.tile;
    EXPECT_NEAR(typical.middle.r, yellow.r, 0.12f);
    EXPECT_NEAR(typical.middle.g, yellow.g, 0.12f);
    EXPECT_NEAR(typical.middle.b, yellow.b, 0.12f);
}

}  // namespace
