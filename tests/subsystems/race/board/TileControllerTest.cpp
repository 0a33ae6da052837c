// Tile look: the style of each kind and the printed text.
#include "BoardFixture.h"

#include <memory>
#include <ostream>
#include <string>

#include "engine/core/Scene.h"
#include "engine/render/ShaderNames.h"

namespace {

// One row of the printed-text table: the kind, the text as the level stores it, and what the tile
// must print. Text never carries the plus itself, so the "3" of a positive teleport becomes "+3".
struct LabelCase {
    TileType type;
    std::string text;
    std::string shown;
};

class TileLabelText : public BoardFixture, public ::testing::WithParamInterface<LabelCase> {};

// No number label is attached here, so the printed text is read back from the controller itself.
TEST_P(TileLabelText, PositiveTeleportsGetAPlusOthersPrintTheirNumber) {
    auto* label = scene.CreateGameObject("tile")->AddComponent<TileController>();
    label->Type = GetParam().type;
    label->Text = GetParam().text;
    // The component was added to an active object before its kind and text were set, so the style
    // has to be applied again for them to count.
    label->UpdateTileStyle();
    EXPECT_EQ(label->shownText(), GetParam().shown);
}

// The minus of "-2" is already part of the text. Only the positive kind has a sign added, so the
// other two rows come back unchanged.
INSTANTIATE_TEST_SUITE_P(Kinds, TileLabelText,
                         ::testing::Values(LabelCase{TileType::PositiveTeleport, "3", "+3"},
                                           LabelCase{TileType::NegativeTeleport, "-2", "-2"},
                                           LabelCase{TileType::Normal, "12", "12"}));

using TileControllerTest = BoardFixture;

// Every kind gets values that differ from the other kinds' values, so a style that picked up a
// neighbour's field would fail. StyleOf reads the fields at the time of the call, without
// UpdateTileStyle first.
TEST_F(TileControllerTest, EachKindTakesItsOwnFiveStyleValues) {
    auto* label = scene.CreateGameObject("tile")->AddComponent<TileController>();
    label->NormalBackground = {1, 0, 0, 1};
    label->NormalBorderOpacity = 0.1f;
    label->PositiveBackground = {0, 1, 0, 1};
    label->PositiveOutlineWidth = 0.3f;
    label->PositiveBorderOpacity = 0.2f;
    label->NegativeBackground = {0, 0, 1, 1};
    // Outline colours are given as bytes, unlike the backgrounds, which are floats from 0 to 1.
    label->NegativeOutlineColor = {9, 8, 7, 6};
    label->NegativeBorderOpacity = 0.4f;
    EXPECT_EQ(label->StyleOf(TileType::Normal).background, engine::Color(1, 0, 0, 1));
    EXPECT_FLOAT_EQ(label->StyleOf(TileType::Normal).borderOpacity, 0.1f);
    EXPECT_EQ(label->StyleOf(TileType::PositiveTeleport).background, engine::Color(0, 1, 0, 1));
    EXPECT_FLOAT_EQ(label->StyleOf(TileType::PositiveTeleport).outlineWidth, 0.3f);
    EXPECT_FLOAT_EQ(label->StyleOf(TileType::PositiveTeleport).borderOpacity, 0.2f);
    EXPECT_EQ(label->StyleOf(TileType::NegativeTeleport).background, engine::Color(0, 0, 1, 1));
    // The extra parentheses keep the commas inside the braces from splitting the macro's
    // arguments.
    EXPECT_EQ(label->StyleOf(TileType::NegativeTeleport).outlineColor, (engine::Color32{9, 8, 7, 6}));
}

// A tile must style itself without anyone calling UpdateTileStyle. The second tile is kept
// inactive while its fields are filled in, so that activation is the first moment it can style
// itself, and by then it has a kind and a text.
TEST_F(TileControllerTest, StylesItselfWhenCreated) {
    auto* label = scene.CreateGameObject("tile")->AddComponent<TileController>();
    // A tile with no text prints nothing, and the default kind adds no plus to it.
    EXPECT_EQ(label->shownText(), "");
    engine::GameObject* go = scene.CreateGameObject("tile2");
    go->SetActive(false);
    auto* positive = go->AddComponent<TileController>();
    positive->Type = TileType::PositiveTeleport;
    positive->Text = "4";
    go->SetActive(true);
    EXPECT_EQ(positive->shownText(), "+4");
}

// The record sits on the tile and the controller on a child below it, so the refresh has to search
// the children. The number 7 of the record arrives as text and gains its plus there.
TEST_F(TileControllerTest, RefreshVisualPushesTheRecordToTheLabelOnAChild) {
    TilePlacer* piece = AddPiece(0);
    engine::GameObject* tile = AddTile(piece, {TileType::PositiveTeleport, 7}, {0, 0, 2});
    Live(tile->GetComponent<TileManager>()).RefreshVisual();
    EXPECT_EQ(Live(tile->GetComponentInChildren<TileController>()).shownText(), "+7");
}

// Two tiles whose surfaces share one material and whose overlays share another, as the shipped tiles do.
class StyledTiles : public BoardFixture {
protected:
    // Every tile from MakeTile uses these same two materials. A colour written into the material
    // itself would therefore show on all tiles at once, which is what the tests below look for.
    std::shared_ptr<engine::Material> surfaceMaterial = std::make_shared<engine::Material>(engine::Shaders::kTile);
    std::shared_ptr<engine::Material> overlayMaterial = std::make_shared<engine::Material>(engine::Shaders::kOverlay);

    // Builds a tile with a surface on its root and an overlay on a child, then wires both into the
    // controller. The wiring comes after the component exists, so callers must run UpdateTileStyle
    // before they look at the surface. A kind's settings left out here keep the component's
    // defaults.
    TileController* MakeTile(const std::string& name) {
        engine::GameObject* tile = scene.CreateGameObject(name);
        auto* surface = tile->AddComponent<engine::MeshRenderer>();
        surface->SetSharedMaterial(surfaceMaterial);
        auto* overlay = scene.CreateGameObject("Light", tile->transform())->AddComponent<engine::MeshRenderer>();
        overlay->SetSharedMaterial(overlayMaterial);
        auto* label = tile->AddComponent<TileController>();
        label->Mesh = surface;
        label->Light = overlay;
        label->NormalBackground = {1, 1, 1, 1};
        label->NormalBorderOpacity = 0.5f;
        label->PositiveBackground = {0, 1, 0, 1};
        label->PositiveBorderOpacity = 0.25f;
        label->NegativeBackground = {1, 0, 0, 1};
        return label;
    }
    // Reads the values that belong to this one renderer, not those of the shared material, so two
    // tiles with the same material can be told apart.
    static engine::MaterialPropertyBlock BlockOf(TileController& label) {
        engine::MaterialPropertyBlock block;
        Live(label.Mesh).GetPropertyBlock(block);
        return block;
    }
};

// Both tiles start as normal ones and only then does the first change kind. The second must keep
// its white background and 0.5 opacity although it draws with the same material.
TEST_F(StyledTiles, RestylingPutsTheKindsColoursInTheSurfacesOwnBlockOnly) {
    // Grey is used by neither kind in this test, so finding it unchanged at the end shows that
    // styling wrote nothing into the shared material.
    surfaceMaterial->SetColor(engine::ShaderProps::kBackground, {0.5f, 0.5f, 0.5f, 1});
    TileController* a = MakeTile("a");
    TileController* b = MakeTile("b");
    a->UpdateTileStyle();
    b->UpdateTileStyle();
    a->Type = TileType::PositiveTeleport;
    a->UpdateTileStyle();

    EXPECT_EQ(BlockOf(*a).GetColor(engine::ShaderProps::kBackground), engine::Color(0, 1, 0, 1));
    EXPECT_FLOAT_EQ(BlockOf(*a).GetFloat(engine::ShaderProps::kMaskOpacity), 0.25f);
    EXPECT_EQ(BlockOf(*b).GetColor(engine::ShaderProps::kBackground), engine::Color(1, 1, 1, 1));
    EXPECT_FLOAT_EQ(BlockOf(*b).GetFloat(engine::ShaderProps::kMaskOpacity), 0.5f);
    EXPECT_EQ(surfaceMaterial->GetColor(engine::ShaderProps::kBackground), engine::Color(0.5f, 0.5f, 0.5f, 1));
    // Restyling must not give the surface a private copy of the material either; the property
    // block alone carries the difference.
    EXPECT_FALSE(Live(a->Mesh).hasOwnMaterial());
}

// A kind and the overlay tint its flash must have. The first three numbers come from that kind's
// background in MakeTile, and 0.75 is the controller's Alpha, which the tests leave at its
// default.
struct FlashCase {
    TileType type;
    engine::Color tint;
};

class FlashTint : public StyledTiles, public ::testing::WithParamInterface<FlashCase> {};

// The kind is passed to ShowLight while the tile's own Type is left alone, so the tint has to
// follow the argument. Unlike the surface, the overlay takes a material of its own for the flash.
TEST_P(FlashTint, TintsOnlyThisTilesOverlayWithItsKindsColourAtAlpha) {
    TileController* a = MakeTile("a");
    TileController* b = MakeTile("b");
    a->ShowLight(GetParam().type);
    engine::MeshRenderer& overlay = Live(a->Light);
    // Checked before the tint is read through material(), so a flash that kept using the shared
    // material stops the test here.
    ASSERT_TRUE(overlay.hasOwnMaterial());
    EXPECT_EQ(Live(overlay.material()).GetColor(engine::ShaderProps::kTint), GetParam().tint);
    // The shared overlay material must not even gain the tint property, since every tile that has
    // not flashed still draws with it.
    EXPECT_FALSE(overlayMaterial->HasProperty(engine::ShaderProps::kTint));
    EXPECT_FALSE(Live(b->Light).hasOwnMaterial());
}

// A normal tile has no flash colour of its own and takes the negative kind's red, which is why the
// last two rows expect the same tint.
INSTANTIATE_TEST_SUITE_P(Kinds, FlashTint,
                         ::testing::Values(FlashCase{TileType::PositiveTeleport, {0, 1, 0, 0.75f}},
                                           FlashCase{TileType::NegativeTeleport, {1, 0, 0, 0.75f}},
                                           FlashCase{TileType::Normal, {1, 0, 0, 0.75f}}));

// Frames of 1/64 s: the flash's times are whole numbers of frames.
TEST_F(StyledTiles, AFlashIsFullyShownAfterItsFadeInAndGoneItsFadeOutLater) {
    TileController* a = MakeTile("a");
    TileController* b = MakeTile("b");
    a->ShowLight(TileType::PositiveTeleport);
    // Looks the material up again on each call, so it reads the value the flash wrote last.
    auto opacity = [&] { return Live(Live(a->Light).material()).GetFloat(engine::ShaderProps::kGlobalOpacity); };
    // A power of two is exact in a float, so adding up frames brings no rounding error into the
    // times compared below.
    constexpr float kFrame = 1.0f / 64;
    // Counts frames since the flash began and is shared by all runTo calls, so their times are
    // measured from the start of the flash and not from the previous call.
    int frame = 0;
    auto runTo = [&](float seconds) {
        // Ticks until the frame count reaches the given time; 0.25 s, for example, ends at frame
        // 16. The small margin keeps a rounding error in the sum of the times from adding one
        // frame too many.
        for (; static_cast<float>(frame) * kFrame < seconds - 1e-6f; ++frame) engine.Tick(kFrame);
    };
    // One frame before the fade-in ends the overlay must be nearly there but not yet full. This
    // pins the length of the fade as well as its end value.
    runTo(a->InAnimation - kFrame);
    EXPECT_GT(opacity(), 0.5f);
    EXPECT_LT(opacity(), 1.0f);
    runTo(a->InAnimation);
    EXPECT_FLOAT_EQ(opacity(), 1.0f);
    // Two frames before the end something must still be visible, and one frame after it nothing
    // may be left. The margins on both sides leave the exact last frame open.
    runTo(a->InAnimation + a->OutAnimation - 2 * kFrame);
    EXPECT_GT(opacity(), 0.0f);
    runTo(a->InAnimation + a->OutAnimation + kFrame);
    EXPECT_FLOAT_EQ(opacity(), 0.0f);
    EXPECT_FALSE(Live(b->Light).hasOwnMaterial());
}

// The flash is one frame old when its tile goes. The 60 frames that follow, almost a second, are
// where a flash still running would reach for a renderer that no longer exists.
TEST_F(StyledTiles, ADestroyedTileStopsItsFlashQuietly) {
    TileController* a = MakeTile("a");
    a->ShowLight(TileType::NegativeTeleport);
    engine.Tick(1.0f / 64);
    engine::Destroy(a->gameObject());
    for (int i = 0; i < 60; ++i) engine.Tick(1.0f / 64);
    // There is no value to compare; reaching this line without a crash is the result.
    SUCCEED();
}

// With a label attached, one UpdateTileStyle call has to carry the text and all the colours over
// to it.
TEST_F(StyledTiles, TheNumberLabelTakesTheKindsTextColourOutlineAndText) {
    TileController* a = MakeTile("a");
    auto* number = scene.CreateGameObject("Number", a->transform())->AddComponent<engine::TextLabel>();
    a->TextNumber = number;
    a->PositiveTextColor = {1, 1, 0, 1};
    // Given in bytes but read back from the label as floats: 255 becomes 1, so the expected
    // outline is (1, 0, 0, 1).
    a->PositiveOutlineColor = {255, 0, 0, 255};
    a->PositiveOutlineWidth = 0.4f;
    a->Type = TileType::PositiveTeleport;
    a->Text = "3";
    a->UpdateTileStyle();
    EXPECT_EQ(number->text, "+3");
    EXPECT_EQ(number->color, engine::Color(1, 1, 0, 1));
    EXPECT_EQ(number->outlineColor, engine::Color(1, 0, 0, 1));
    EXPECT_FLOAT_EQ(number->outlineWidth, 0.4f);
}

// Mesh, Light and TextNumber are all left unset. Styling and flashing must skip the missing parts
// and still work out the printed text.
TEST_F(StyledTiles, ATileWithoutSurfaceOrOverlayStillTakesItsText) {
    auto* label = scene.CreateGameObject("bare")->AddComponent<TileController>();
    label->Type = TileType::PositiveTeleport;
    label->Text = "2";
    label->UpdateTileStyle();
    label->ShowLight(TileType::PositiveTeleport);
    EXPECT_EQ(label->shownText(), "+2");
}

// The colour-blind-safe look on the same two-material tiles, each with its two symbol marks hidden, as built.
class SafeTiles : public StyledTiles {
protected:
    // One look is shared by all tiles of a test, and the expected colours are read from it, so no
    // colour value is repeated here.
    std::shared_ptr<SafeTileLook> safe = MakeLook();

    // The names given to the meshes and ink materials matter: Symbol builds its answer from them,
    // as in "plus in light ink".
    static std::shared_ptr<SafeTileLook> MakeLook() {
        auto look = std::make_shared<SafeTileLook>();
        look->plus = std::make_shared<engine::Mesh>("plus");
        look->minus = std::make_shared<engine::Mesh>("minus");
        look->jaw = std::make_shared<engine::Mesh>("jaw");
        look->lightInkMaterial = std::make_shared<engine::Material>(engine::Shaders::kUnlit, "light ink");
        look->darkInkMaterial = std::make_shared<engine::Material>(engine::Shaders::kUnlit, "dark ink");
        return look;
    }
    // The kind is written twice, into the record and into the controller, because the two are
    // separate components and nothing has copied one to the other yet. Styling comes last, once
    // the marks and the look are in place.
    TileController* MakeSafeTile(TileType type) {
        TileController* tile = MakeTile("tile");
        tile->gameObject()->AddComponent<TileManager>()->myData.tileType = type;
        // The loop variable is a reference, so assigning to it fills the tile's own slots.
        for (engine::Ref<engine::MeshRenderer>& mark : tile->Symbols) {
            auto* r = scene.CreateGameObject("Symbol", tile->transform())->AddComponent<engine::MeshRenderer>();
            // Marks start hidden, and they have no mesh until the safe look gives them one.
            r->SetEnabled(false);
            mark = r;
        }
        tile->SafeLook = safe;
        tile->Type = type;
        tile->UpdateTileStyle();
        return tile;
    }
    static TileManager& Record(TileController& tile) { return Live(tile.GetComponent<TileManager>()); }
    // The symbol both marks show ("" when they are hidden), and their ink.
    static std::string Symbol(const TileController& tile) {
        std::string shown;
        for (const engine::Ref<engine::MeshRenderer>& mark : tile.Symbols) {
            const engine::MeshRenderer& r = Live(mark);
            // The mesh and material are read only when the mark is enabled, since a hidden one may
            // have no mesh at all.
            const std::string one = r.enabled() ? r.mesh->name + " in " + r.sharedMaterial()->name : "";
            EXPECT_TRUE(shown.empty() || shown == one) << "both sides alike";
            shown = one;
        }
        return shown;
    }
};

// One tile in the safe look. The background is a pointer to a member of the look, so a row names
// which colour it expects and leaves the value to the look.
struct SymbolCase {
    const char* what;
    TileType type;
    bool trapped;
    std::string symbol;                          // "" for none
    engine::Color SafeTileLook::*background;     // null: the tile's usual white
    // GoogleTest finds this function by its name and prints the short label in messages instead of
    // the raw bytes of the struct.
    friend void PrintTo(const SymbolCase& c, std::ostream* os) { *os << c.what; }
};

class SafeSymbols : public SafeTiles, public ::testing::WithParamInterface<SymbolCase> {};

// Goes from the usual look to the safe one and back, checking symbol and background at each stage.
// Switching must take effect at once, as no UpdateTileStyle call follows it.
TEST_P(SafeSymbols, InTheSafeLookEachKindCarriesItsSymbolAndSafeColourAndLosesThemWhenItIsOff) {
    const SymbolCase& c = GetParam();
    TileController* tile = MakeSafeTile(c.type);
    // The trap is set while the usual look is on, so switching to the safe look has to consult the
    // record and cannot rely on having seen the trap arrive. No trap object is needed for the
    // mark.
    if (c.trapped) Record(*tile).PlaceTrap(nullptr);
    EXPECT_EQ(Symbol(*tile), "") << "the usual look has no symbols";

    tile->SetSafeColours(true);
    EXPECT_EQ(Symbol(*tile), c.symbol);
    // A plain tile has no safe colour of its own, so a null member means its normal background
    // must stay.
    const engine::Color safeBackground = c.background ? (*safe).*c.background : tile->NormalBackground;
    EXPECT_EQ(BlockOf(*tile).GetColor(engine::ShaderProps::kBackground), safeBackground);

    tile->SetSafeColours(false);
    EXPECT_EQ(Symbol(*tile), "");
    EXPECT_EQ(BlockOf(*tile).GetColor(engine::ShaderProps::kBackground), tile->StyleOf(c.type).background);
}

// The trapped row is a normal tile: its jaw and colour come from the trap and not from the kind.
// The last argument turns each label into part of the test's name, so labels must be unique and
// made of characters valid there.
INSTANTIATE_TEST_SUITE_P(
    Kinds, SafeSymbols,
    ::testing::Values(
        SymbolCase{"forward", TileType::PositiveTeleport, false, "plus in light ink", &SafeTileLook::forwardBackground},
        SymbolCase{"backward", TileType::NegativeTeleport, false, "minus in dark ink", &SafeTileLook::backwardBackground},
        SymbolCase{"trapped", TileType::Normal, true, "jaw in light ink", &SafeTileLook::trapBackground},
        SymbolCase{"plain", TileType::Normal, false, "", nullptr}),
    [](const auto& caseInfo) { return std::string(caseInfo.param.what); });

// The safe look is already on here, so each change to the record has to reach the marks by itself.
// Springing and clearing are separate ways to lose a trap, and both must remove the jaw.
TEST_F(SafeTiles, ATrapMarksTheTileFromItsThrowUntilARacerIsCaughtAndTheFlashTakesTheSafeColour) {
    TileController* tile = MakeSafeTile(TileType::Normal);
    tile->SetSafeColours(true);
    Record(*tile).PlaceTrap(nullptr);
    EXPECT_EQ(Symbol(*tile), "jaw in light ink");
    Record(*tile).SpringTrap();
    EXPECT_EQ(Symbol(*tile), "") << "the next racer to land here is not caught";
    // A second trap is placed because the first was already sprung; clearing would otherwise have
    // nothing to remove.
    Record(*tile).PlaceTrap(nullptr);
    Record(*tile).ClearTrap();
    EXPECT_EQ(Symbol(*tile), "");

    TileController* forward = MakeSafeTile(TileType::PositiveTeleport);
    forward->SetSafeColours(true);
    // In the safe look the flash must use the look's forward colour in place of the tile's green,
    // with the tile's own Alpha unchanged.
    forward->ShowLight(TileType::PositiveTeleport);
    EXPECT_EQ(Live(Live(forward->Light).material()).GetColor(engine::ShaderProps::kTint),
              safe->forwardBackground.WithAlpha(forward->Alpha));
}

}  // namespace
