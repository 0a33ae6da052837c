#pragma once
// The look of one tile: the colours of its kind, its printed number and the landing flash.
#include <string>

#include "engine/core/Component.h"
#include "engine/render/Color.h"
#include "engine/render/MeshRenderer.h"
#include "engine/tween/TweenHandle.h"
#include "engine/ui/TextLabel.h"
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

    void Awake() override { UpdateTileStyle(); }

    void UpdateTileStyle();
    void ShowLight(TileType type);

    Style StyleOf(TileType type) const;
    // What the label prints: Text, with "+" in front for a positive teleport.
    std::string LabelText() const;
    // The label text last applied by UpdateTileStyle.
    const std::string& shownText() const { return shownText_; }

private:
    // Makes a teleport tile's flash overlay ready (its material copy and values) ahead of the first flash.
    void PrepareLight();
    // Tweens the flash overlay's opacity.
    engine::TweenHandle FadeLight(float to, float seconds);
    float LightOpacity() const;
    void SetLightOpacity(float opacity);

    std::string shownText_;
};
