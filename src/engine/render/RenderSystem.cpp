#include "engine/render/RenderSystem.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Frustum.h"
#include "engine/render/ImageEffect.h"
#include "engine/render/Mesh.h"
#include "engine/render/PngFile.h"
#include "engine/render/Renderer.h"
#include "engine/time/Time.h"

namespace engine {

RenderSystem::RenderSystem(std::unique_ptr<RenderBackend> backend) : backend_(std::move(backend)) {
    current_ = this;
    // Room for a camera's image effects, so that one switching on in the middle of play (the injury border shows
    // its pass only while it is on) allocates nothing.
    constexpr size_t kImageEffects = 8;
    effects_.reserve(kImageEffects);
    effectComponents_.reserve(kImageEffects);
}

RenderSystem::~RenderSystem() {
    if (current_ == this) current_ = nullptr;
    // An engine that outlives us must not call into a freed renderer.
    if (attachedTo_ && Engine::Exists() && &Engine::Get() == attachedTo_) attachedTo_->onRender = nullptr;
}

std::unique_ptr<RenderSystem> RenderSystem::CreateNull() {
    return std::make_unique<RenderSystem>(std::make_unique<NullRenderBackend>());
}

namespace {
bool IsTransparent(const DrawItem& item) { return item.material->renderQueue >= RenderQueue::Transparent; }

// Opaque first, grouped by queue, order, shader, mesh and material so that state changes are few and draws of one
// mesh sit together (the GL back end instances them); transparent ones after, far to near. Returns where the
// transparent ones start.
size_t SortForDrawing(std::vector<DrawItem>& items) {
    const auto firstTransparent = std::partition(items.begin(), items.end(), [](const DrawItem& i) { return !IsTransparent(i); });
    std::sort(items.begin(), firstTransparent, [](const DrawItem& a, const DrawItem& b) {
        if (a.material->renderQueue != b.material->renderQueue) return a.material->renderQueue < b.material->renderQueue;
        if (a.sortingOrder != b.sortingOrder) return a.sortingOrder < b.sortingOrder;
        if (a.material->shader() != b.material->shader()) return a.material->shader() < b.material->shader();
        if (a.mesh != b.mesh) return a.mesh < b.mesh;
        if (a.material != b.material) return a.material < b.material;
        return a.viewDepth < b.viewDepth;
    });
    std::sort(firstTransparent, items.end(), [](const DrawItem& a, const DrawItem& b) {
        if (a.material->renderQueue != b.material->renderQueue) return a.material->renderQueue < b.material->renderQueue;
        if (a.sortingOrder != b.sortingOrder) return a.sortingOrder < b.sortingOrder;
        if (a.viewDepth != b.viewDepth) return a.viewDepth > b.viewDepth;
        return a.firstVertex < b.firstVertex;
    });
    return static_cast<size_t>(firstTransparent - items.begin());
}
}  // namespace

void RenderSystem::Render(Camera& camera, int widthPx, int heightPx) {
    camera.SetPixelSize(widthPx, heightPx);
    FrameSetup frame;
    frame.view = camera.BuildView();
    frame.clearColor = camera.backgroundColor;
    frame.time = Time::time();
    const Frustum frustum(frame.view.viewProjection);

    // Visibility is worked out on every back end (game code reads it); the draw list only where it is drawn.
    const bool buildList = backend_->usesDrawList();
    list_.Clear();
    stats_ = {};
    for (Renderer* r : Renderer::enabledRenderers()) {
        r->visible_ = frustum.Intersects(r->bounds());
        if (!r->visible_) {
            ++stats_.culledRenderers;
            continue;
        }
        ++stats_.visibleRenderers;
        if (buildList)
            r->CollectDraws(frame.view, list_);
        else
            r->CountDraws(frame.view, stats_);
    }
    const size_t firstTransparent = buildList ? SortForDrawing(list_.items) : 0;

    effects_.clear();
    effectComponents_.clear();
    camera.gameObject()->GetComponents(effectComponents_);
    for (ImageEffect* effect : effectComponents_)
        if (effect->isActiveAndEnabled())
            if (const Material* m = effect->OnRenderImage()) effects_.push_back(m);

    backend_->DrawFrame(frame, lighting, list_, firstTransparent, effects_, stats_);

    if (!pendingScreenshot_.empty()) {
        std::string error;
        const std::string path = std::move(pendingScreenshot_);
        pendingScreenshot_.clear();
        if (SaveScreenshot(path, error)) {
            Log::Info("screenshot saved to {}", path);
            if (onScreenshotSaved) onScreenshotSaved(path);
        } else {
            Log::Error("{}", error);
        }
    }
}

bool RenderSystem::RenderMain(int widthPx, int heightPx) {
    if (Camera* camera = Camera::main()) {
        Render(*camera, widthPx, heightPx);
        return true;
    }
    for (Renderer* r : Renderer::enabledRenderers()) r->visible_ = false;
    return false;
}

void RenderSystem::AttachToEngine(Engine& engine, std::function<void(int&, int&)> targetSize,
                                  std::function<void()> afterFrame) {
    attachedTo_ = &engine;
    engine.onRender = [this, size = std::move(targetSize), after = std::move(afterFrame)] {
        int w = Input::screenWidth(), h = Input::screenHeight();
        if (size) size(w, h);
        RenderMain(w, h);
        if (after) after();
    };
}

bool RenderSystem::ReadPixels(std::vector<uint8_t>& outRgba, int& outWidth, int& outHeight, std::string& error) {
    return backend_->ReadPixels(outRgba, outWidth, outHeight, error);
}

bool RenderSystem::SaveScreenshot(const std::string& path, std::string& error) {
    int w = 0, h = 0;
    if (!backend_->ReadPixels(pixels_, w, h, error)) {
        error = "cannot write " + path + ": " + error;
        return false;
    }
    return WritePng(path, pixels_, w, h, error);
}

void NullRenderBackend::DrawFrame(const FrameSetup&, const LightingSettings&, const DrawList& list, size_t,
                                  const std::vector<const Material*>& effects, RenderStats& stats) {
    // What the GL back end would issue without batching: one draw per item and per effect. The renderers' draws
    // are already counted into `stats` (the list stays empty here); anything listed counts the same way.
    stats.drawCalls += static_cast<int>(effects.size());
    for (const DrawItem& item : list.items) Renderer::AddDrawCount(item.mesh, item.vertexCount, stats);
    stats.passes = static_cast<int>(effects.size());
}

bool NullRenderBackend::ReadPixels(std::vector<uint8_t>&, int&, int&, std::string& error) {
    error = "the null renderer draws no picture (run with a display or SDL_VIDEODRIVER=offscreen)";
    return false;
}

}  // namespace engine
