// The colour-blind-safe tiles as a player sees them: level 7 drawn by the real GL renderer at the phone's 540 x 960,
// on desktop OpenGL and on OpenGL ES 3.0, with the switch stored on. Each mark of the nearest backward teleport shows
// its minus in black on the tile's vermilion, and turning the switch off in the running level takes the marks away
// in the next frame.
#include "game/GamePictureTest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "game/GameInterface.h"
#include "subsystems/race/board/TileController.h"
#include "support/Live.h"

namespace {

using engine::Vector3;
using test_support::Live;

constexpr int kLevel7 = 6;  // its place in the level list: backward teleports in view from the start

class SafeTilesPictureTest : public GamePictureTest {
protected:
    void SetUp() override {
        GamePictureTest::SetUp();
        if (IsSkipped()) return;
        engine::Settings::Get().SetInt("colourBlindON", 1);
        StartGame({.startLevel = kLevel7}, 90);  // in, and out of the start's fade
    }

    // The backward teleport nearest the camera whose marks it sees.
    TileController& NearestBackwardTile() const {
        std::vector<TileController*> tiles;
        Live(game->currentLevel()).GetComponentsInChildren(tiles);
        const Vector3 eye = Live(engine::Camera::main()).transform()->position();
        TileController* nearest = nullptr;
        for (TileController* t : tiles) {
            if (t->Type != TileType::NegativeTeleport || !Live(t->Symbols[0]).isVisible()) continue;
            const float d = glm::distance(t->transform()->position(), eye);
            if (!nearest || d < glm::distance(nearest->transform()->position(), eye)) nearest = t;
        }
        return Live(nearest);
    }
    static PictureRgb At(const engine::testing::Picture& picture, Vector3 world) {
        return Pixel(picture, engine::Vector2(Live(engine::Camera::main()).WorldToScreenPoint(world)));
    }
};

INSTANTIATE_TEST_SUITE_P(OnGl, SafeTilesPictureTest, engine::testing::GlFlavours(), engine::testing::GlFlavourName);

TEST_P(SafeTilesPictureTest, ABackwardTeleportShowsItsMinusInBlackOnVermilionUntilTheSwitchIsTurnedOff) {
    const TileController& tile = NearestBackwardTile();
    ASSERT_TRUE(tile.safeColours());
    const engine::testing::Picture safe = gl.ReadBack();
    for (const engine::Ref<engine::MeshRenderer>& mark : tile.Symbols) {
        const Vector3 centre = Live(mark).transform()->position();
        // Beside the mark, towards the tile's far edge: the tile's own colour.
        const PictureRgb ink = At(safe, centre), ground = At(safe, centre + tile.transform()->forward() * 0.6f);
        EXPECT_LT(std::max({ink.r, ink.g, ink.b}), 0.2f) << "the minus is drawn in black";
        EXPECT_GT(ground.r, ground.g + 0.15f) << "vermilion: red above green";
        EXPECT_GT(ground.g, ground.b + 0.15f) << "and green above blue, where the usual red has them alike";
    }

    game->interface()->ColourBlindTiles->SetValue(false);  // as the pause panel's row does
    app->RunFrames(1);
    const engine::testing::Picture usual = gl.ReadBack();
    for (const engine::Ref<engine::MeshRenderer>& mark : tile.Symbols) {
        const PictureRgb there = At(usual, Live(mark).transform()->position());
        EXPECT_GT(there.r, 0.6f) << "the usual red where the mark was";
        EXPECT_LT(std::abs(there.g - there.b), 0.15f);
    }
}

}  // namespace
