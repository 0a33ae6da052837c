#pragma once
// What a back end does with a frame the render system has prepared. The GL back end draws it; the null back end
// only counts what would be drawn. Visibility and draw lists are worked out above this, the same for both.
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/Color.h"
#include "engine/render/RenderTypes.h"

namespace engine {

class Material;

struct FrameSetup {
    CameraView view;
    Color clearColor = Color::Black();
    float time = 0;  // seconds, for animated shaders
    float fogStart = 40;  // world units from the camera where objects start fading into the clear colour
    float fogEnd = 140;
};

struct LightingSettings {
    Vector3 lightDirection{-0.35f, -0.85f, 0.4f};  // towards which the light shines (normalised on use)
    Color lightColor{1.0f, 0.97f, 0.9f, 1};
    Color skyAmbient{0.55f, 0.6f, 0.7f, 1};
    Color groundAmbient{0.3f, 0.27f, 0.25f, 1};
};

class RenderBackend {
public:
    virtual ~RenderBackend() = default;
    virtual bool isGpu() const = 0;
    // False for a back end that only counts: the render system then fills no draw list, builds no dynamic
    // vertices and sorts nothing, and asks the visible renderers for their draw counts instead.
    virtual bool usesDrawList() const { return true; }
    // True when materials naming this shader are drawn (the null back end draws none).
    virtual bool HasShader(std::string_view shaderName) const = 0;
    // Draws the frame: `items` already sorted (opaque front to back, then transparent back to front), world
    // passes between the two, then each effect material in order, then the overlay passes.
    virtual void DrawFrame(const FrameSetup& frame, const LightingSettings& lighting, const DrawList& list,
                           size_t firstTransparent, const std::vector<const Material*>& effects,
                           RenderStats& stats) = 0;
    // The last frame's pixels, RGBA8, top row first. False (with a reason) when there is no picture.
    virtual bool ReadPixels(std::vector<uint8_t>& outRgba, int& outWidth, int& outHeight, std::string& error) = 0;
};

class NullRenderBackend final : public RenderBackend {
public:
    bool isGpu() const override { return false; }
    bool usesDrawList() const override { return false; }
    bool HasShader(std::string_view) const override { return false; }
    void DrawFrame(const FrameSetup& frame, const LightingSettings& lighting, const DrawList& list,
                   size_t firstTransparent, const std::vector<const Material*>& effects, RenderStats& stats) override;
    bool ReadPixels(std::vector<uint8_t>& outRgba, int& outWidth, int& outHeight, std::string& error) override;
};

}  // namespace engine
