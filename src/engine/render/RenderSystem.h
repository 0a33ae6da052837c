#pragma once
// Draws a camera's view of the enabled renderers: frustum visibility for every renderer (the same on every
// back end, so game code that asks isVisible behaves alike in tests), draw lists, sorting, world passes,
// post-process effects on the camera's object, overlay passes, and reading the picture back to PNG.
//
// In the game the SDL application hooks it to Engine::onRender (see AttachToEngine); tests call Render directly.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/RenderBackend.h"
#include "engine/render/RenderTypes.h"

namespace engine {

class Camera;
class Engine;
class ImageEffect;

class RenderSystem {
public:
    explicit RenderSystem(std::unique_ptr<RenderBackend> backend);
    ~RenderSystem();
    RenderSystem(const RenderSystem&) = delete;
    RenderSystem& operator=(const RenderSystem&) = delete;

    static std::unique_ptr<RenderSystem> CreateNull();
    // Needs a current GL 3.3 core (or newer) context; null with the reason in `error` otherwise.
    static std::unique_ptr<RenderSystem> CreateGl(std::string& error);
    // The system that was made last and still lives (for helpers that need the screen size); may be null.
    static RenderSystem* current() { return current_; }

    // Draws `camera`'s view into a target of the given pixel size.
    void Render(Camera& camera, int widthPx, int heightPx);
    // Draws the main camera's view; false when there is none (then every renderer reads as not visible).
    bool RenderMain(int widthPx, int heightPx);
    // Makes engine.onRender draw the main camera at the size `targetSize` gives (called each frame; without one,
    // Input's screen size), then call `afterFrame` (the SDL application swaps buffers there). Headless runs attach
    // a null system this way so that isVisible answers as it would on screen.
    void AttachToEngine(Engine& engine, std::function<void(int& width, int& height)> targetSize,
                        std::function<void()> afterFrame = {});

    // The last frame's picture, RGBA8, top row first.
    bool ReadPixels(std::vector<uint8_t>& outRgba, int& outWidth, int& outHeight, std::string& error);
    // Writes the last frame to a PNG file; false with a reason naming the path otherwise.
    bool SaveScreenshot(const std::string& path, std::string& error);
    // Saves the frame drawn next (F12); the outcome goes to the log, and a picture written to onScreenshotSaved.
    void RequestScreenshot(std::string path) { pendingScreenshot_ = std::move(path); }
    std::function<void(const std::string& path)> onScreenshotSaved;

    bool isGpu() const { return backend_->isGpu(); }
    // True when the back end draws materials naming this shader (never on the null back end).
    bool HasShader(std::string_view shaderName) const { return backend_->HasShader(shaderName); }
    const RenderStats& stats() const { return stats_; }
    LightingSettings lighting;

private:
    static inline RenderSystem* current_ = nullptr;
    std::unique_ptr<RenderBackend> backend_;
    DrawList list_;
    std::vector<const Material*> effects_;
    std::vector<ImageEffect*> effectComponents_;
    std::vector<uint8_t> pixels_;
    std::string pendingScreenshot_;
    RenderStats stats_;
    Engine* attachedTo_ = nullptr;  // its onRender calls us: cleared when we go first
};

}  // namespace engine
