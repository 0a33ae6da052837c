#pragma once
// Extra draw passes that other modules register (the interface draws world-space labels and the canvas here).
//
// World passes run inside the 3D pass, after opaque and before transparent renderers, with the camera's view.
// Overlay passes run after the 3D scene and the post-process pass, in screen pixels.
// Both run only on the GL back end, with the GL context current, never on the null back end.
//
// GL state on entry to a pass: the target framebuffer bound, the viewport the full target, blending on with
// (SRC_ALPHA, ONE_MINUS_SRC_ALPHA), back-face culling off. World passes: depth test on (LEQUAL), depth writes
// on. Overlay passes: depth test off. A pass may change any state; the renderer sets what it needs afterwards.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/math/Math.h"
#include "engine/render/RenderTypes.h"

namespace engine {

struct OverlayView {
    int widthPx = 0;
    int heightPx = 0;
    // Pixels (origin bottom-left, y up) to clip space: an orthographic projection of the full target.
    Matrix4 projection{1.0f};
};

using WorldPass = std::function<void(const CameraView&)>;
using OverlayPass = std::function<void(const OverlayView&)>;
using RenderPassId = uint32_t;  // 0 is never a registered pass

class RenderPasses {
public:
    // Lower `order` runs first; equal orders run in registration order.
    static RenderPassId AddWorldPass(WorldPass pass, int order = 0);
    static RenderPassId AddOverlayPass(OverlayPass pass, int order = 0);
    // Safe to call with an id that is gone, and from inside a pass.
    static void Remove(RenderPassId id);
    static size_t worldPassCount();
    static size_t overlayPassCount();

    // The GL back end's side.
    static void RunWorldPasses(const CameraView& view);
    static void RunOverlayPasses(const OverlayView& view);

private:
    struct Entry {
        RenderPassId id;
        int order;
        WorldPass world;
        OverlayPass overlay;
    };
    static void Insert(Entry entry);
    static void Compact();
    // Entries live on the heap so that a pass running while another is added is never moved.
    static inline std::vector<std::unique_ptr<Entry>> entries_;
    static inline RenderPassId nextId_ = 1;
};

}  // namespace engine
