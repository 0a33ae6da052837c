#pragma once
// The look of one tile: the colours of its kind, its printed number and the landing flash; and, when the player
// asks for it, the colour-blind-safe look (SafeTileLook.h): the safe palette, a symbol each side of the number, and
// a look of its own while a trap waits on the tile.
#include <array>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/render/Color.h"
#include "engine/render/MeshRenderer.h"
#include "engine/tween/TweenHandle.h"
#include "engine/ui/TextLabel.h"
#include "subsystems/race/board/SafeTileLook.h"
#include "subsystems/race/board/TileType.h"

class TileController : public engine::Component {
public:
    // The five values that make up one kind's look.
    struct Style {
        engine::Color background;
        engine::Color textColor;
        float outlineWidth;
        engine::Color32 outlineColor;
        float borderOpacity;
    };

    std::string Text;
    TileType Type = TileType::Normal;

    // The colours of the three kinds are scene data; these are neutral stand-ins.
    engine::Color NormalBackground{1, 1, 1, 1};
    engine::Color NormalTextColor{0, 0, 0, 1};
    float NormalOutlineWidth = 0;
    engine::Color32 NormalOutlineColor{0, 0, 0, 255};
    float NormalBorderOpacity = 1;

    engine::Color PositiveBackground{0.2f, 0.8f, 0.3f, 1};
    engine::Color PositiveTextColor{1, 1, 1, 1};
    float PositiveOutlineWidth = 0.2f;
    engine::Color32 PositiveOutlineColor{0, 0, 0, 255};
    float PositiveBorderOpacity = 1;

    engine::Color NegativeBackground{0.9f, 0.2f, 0.2f, 1};
    engine::Color NegativeTextColor{1, 1, 1, 1};
    float NegativeOutlineWidth = 0.2f;
    engine::Color32 NegativeOutlineColor{0, 0, 0, 255};
    float NegativeBorderOpacity = 1;

    float Alpha = 0.75f;          // opacity of the flash colour
    float InAnimation = 0.125f;   // seconds of the flash's fade-in
    float OutAnimation = 0.5f;    // seconds of the flash's fade-out

    engine::Ref<engine::TextLabel> TextNumber;  // shows the number
    engine::Ref<engine::MeshRenderer> Mesh;   // the tile's surface
    engine::Ref<engine::MeshRenderer> Light;  // the flash overlay
    // The safe look, shared by a level's tiles; without it the tile keeps the usual look whatever is asked.
    std::shared_ptr<const SafeTileLook> SafeLook;
    // The symbol marks, one each side of the number; drawn only in the safe look, on teleports and trapped tiles.
    std::array<engine::Ref<engine::MeshRenderer>, 2> Symbols;

    TileController() { block_.Reserve(kBlockValues); }
    void Awake() override { UpdateTileStyle(); }

    void UpdateTileStyle();
    void ShowLight(TileType type);
    // Switch to the safe look or back, and say whether a trap waits on the tile; both restyle at once (and
    // allocate nothing once the tile has been styled, so that a trap landing mid-race costs no allocation).
    void SetSafeColours(bool on);
    void SetTrapped(bool trapped);
    bool safeColours() const { return safeColours_; }
    bool trapped() const { return trapped_; }
    // Puts the shown style's colours on the surface again, after something else tinted it.
    void RestyleSurface();

    Style StyleOf(TileType type) const;
    // The style the tile shows now: its kind's, or the safe palette's in the safe look (a trapped tile's own there).
    Style ShownStyle() const;
    // What the label prints: Text, with "+" in front for a positive teleport.
    std::string LabelText() const;
    // The label text last applied by UpdateTileStyle.
    const std::string& shownText() const { return shownText_; }

private:
    static constexpr size_t kBlockValues = 4;  // a surface's handful of values, room made once

    bool safeShown() const { return safeColours_ && SafeLook; }
    // The colour a teleport's flash takes.
    engine::Color FlashColour(TileType type) const;
    void ShowSymbols();
    // Makes a teleport tile's flash overlay ready (its material copy and values) ahead of the first flash.
    void PrepareLight();
    // Tweens the flash overlay's opacity.
    engine::TweenHandle FadeLight(float to, float seconds);
    float LightOpacity() const;
    void SetLightOpacity(float opacity);

    std::string shownText_;
    engine::MaterialPropertyBlock block_;  // the surface's values, kept so that a restyle allocates nothing
    bool safeColours_ = false;
    bool trapped_ = false;
};
