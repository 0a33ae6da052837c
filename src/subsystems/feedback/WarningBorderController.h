#pragma once
// The injury warning: a border drawn over the whole picture by a post-process pass on the camera. Every rendered
// frame pushes the eight border values into the material, so a field edit or a StartInjury / StopInjury shows in the
// next frame. The border is off while GlobalOpacity is 0.
#include <memory>

#include "common/channels/SharedVariable.h"
#include "engine/render/Color.h"
#include "engine/render/ImageEffect.h"

class WarningBorderController : public engine::ImageEffect {
public:
    // Scene data sets every value; left alone they are all zero (border off, transparent).
    engine::Color Tint{0, 0, 0, 0};  // "_Tint"
    float Width = 0;                  // "_Width"
    float Timescale = 0;              // "_Timescale", speed of the pulse
    float GlobalOpacity = 0;          // "_GlobalOpacity", 0: no border
    float MinOpacity = 0;             // "_MinOpacity"
    float MaxOpacity = 0;             // "_MaxOpacity"
    float BlurWidth = 0;              // "_BlurWidth"
    float BlurOpacity = 0;            // "_BlurOpacity"
    // The opacity an injury starts at, read once per StartInjury.
    Korvane::FloatVariable* Opacity = nullptr;
    // The material whose shader draws the border. Required; without one the pass is skipped and the picture is
    // left as it is.
    std::shared_ptr<engine::Material> Material;

    void StartInjury();
    void StopInjury();

    // The post-process step: pushes the values, then the picture is drawn through the material; while the border
    // is off (GlobalOpacity 0) the pass is skipped, as the shader would leave every pixel as it is.
    engine::Material* OnRenderImage() override;
};
