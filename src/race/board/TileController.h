#pragma once
// The look of one tile: the colours of its kind, its printed number and the landing flash.
#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "race/board/TileType.h"

class TileController : public engine::Component {
public:
    // Four bytes, as text outline colours are given.
    struct Color32 {
        uint8_t r = 0, g = 0, b = 0, a = 255;
        friend bool operator==(const Color32&, const Color32&) = default;
    };
    // The five values that make up one kind's look.
    struct Style {
        engine::Vector4 background;
        engine::Vector4 textColor;
        float outlineWidth;
        Color32 outlineColor;
        float borderOpacity;
    };

    std::string Text;
    TileType Type = TileType::Normal;

    engine::Vector4 NormalBackground{1, 1, 1, 1};
    engine::Vector4 NormalTextColor{0, 0, 0, 1};
    float NormalOutlineWidth = 0;
    Color32 NormalOutlineColor{};
    float NormalBorderOpacity = 1;

    engine::Vector4 PositiveBackground{0.2f, 0.8f, 0.3f, 1};
    engine::Vector4 PositiveTextColor{1, 1, 1, 1};
    float PositiveOutlineWidth = 0.2f;
    Color32 PositiveOutlineColor{};
    float PositiveBorderOpacity = 1;

    engine::Vector4 NegativeBackground{0.9f, 0.2f, 0.2f, 1};
    engine::Vector4 NegativeTextColor{1, 1, 1, 1};
    float NegativeOutlineWidth = 0.2f;
    Color32 NegativeOutlineColor{};
    float NegativeBorderOpacity = 1;

    float Alpha = 0.75f;          // opacity of the flash colour
    float InAnimation = 0.125f;   // seconds of the flash's fade-in
    float OutAnimation = 0.5f;    // seconds of the flash's fade-out

    void Awake() override { UpdateTileStyle(); }

    void UpdateTileStyle();
    void ShowLight(TileType type);

    Style StyleOf(TileType type) const;
    // What the label prints: Text, with "+" in front for a positive teleport.
    std::string LabelText() const;
    // The label text last applied by UpdateTileStyle.
    const std::string& shownText() const { return shownText_; }

private:
    std::string shownText_;
};
