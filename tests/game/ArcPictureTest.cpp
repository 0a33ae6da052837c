// The player's aiming arc as a player sees it: the real game at the phone's 540 x 960, drawn by the real GL renderer
// (SDL's offscreen driver with Mesa) on desktop OpenGL and on OpenGL ES 3.0, read back pixel by pixel across the arc
// where it runs over the white track.
#include "game/GamePictureTest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/render/LineRenderer.h"
#include "game/assembly/ArcLanding.h"
#include "game/assembly/Racer.h"
#include "game/assembly/RacerChannels.h"
#include "support/Live.h"

namespace {

using engine::Vector2;
using engine::Vector3;
using test_support::Live;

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

class ArcPictureTest : public GamePictureTest {
protected:
    void SetUp() override {
        GamePictureTest::SetUp();
        if (!IsSkipped()) StartGame({}, 60);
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

    static Rgb Pixel(const engine::testing::Picture& p, Vector2 at) {
        const PictureRgb c = GamePictureTest::Pixel(p, at);
        return {c.r, c.g, c.b};
    }
    static bool IsTrack(Rgb c) { return std::min({c.r, c.g, c.b}) > 0.75f; }

    // Walks from the arc's centre line both ways across it until the track shows again.
    static Cut CutAcross(const engine::testing::Picture& pixels, Vector2 centre, Vector2 across) {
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
};

INSTANTIATE_TEST_SUITE_P(OnGl, ArcPictureTest, engine::testing::GlFlavours(), engine::testing::GlFlavourName);

TEST_P(ArcPictureTest, TheArcIsAFewPixelsWideAndItsDarkEdgeStandsOutOnTheWhiteTrack) {
    AimUp(90);
    engine::LineRenderer& arc = PlayersArc();
    ASSERT_GE(arc.positionCount(), 4) << "the arc is drawn while aiming";
    const engine::testing::Picture pixels = gl.ReadBack();
    ASSERT_EQ(pixels.width, kWidth) << "the frame the game drew last";
    ASSERT_EQ(pixels.height, kHeight);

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
