#pragma once
// The root of a screen-space interface drawn over the 3D scene (an overlay).
//
// Scaling rule (scale with screen size): with the screen W x H pixels and the reference resolution Rw x Rh,
//   scaleFactor = 2 ^ lerp(log2(W / Rw), log2(H / Rh), matchWidthOrHeight)
// so 0 keeps the reference width across the screen, 1 keeps the reference height, and values between blend the
// two in log space (a screen twice as wide and half as tall as the reference gets 1 at 0.5).
// The canvas covers the whole screen: its size in canvas units is the screen size divided by the scale factor.
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/Rect.h"
#include "engine/ui/UiSettings.h"

namespace engine {

enum class CanvasScaleMode { ConstantPixelSize, ScaleWithScreenSize };

class Canvas final : public Component {
public:
    CanvasScaleMode scaleMode = CanvasScaleMode::ScaleWithScreenSize;
    Vector2 referenceResolution = ui_settings::kReferenceResolution;
    float matchWidthOrHeight = ui_settings::kDefaultMatchWidthOrHeight;  // 0 width .. 1 height
    float constantScaleFactor = 1;  // used by ConstantPixelSize
    // Canvases draw in increasing order; the higher one is on top and answers the pointer first.
    int sortingOrder = 0;
    // Zero means "the screen" (engine::Input's screen size); tests and off-screen targets set a size.
    Vector2 screenSizeOverride{0, 0};

    Vector2 screenSize() const;
    float scaleFactor() const;
    // The canvas in canvas units (origin bottom-left of the screen).
    Vector2 size() const { return screenSize() / scaleFactor(); }

    // False for a canvas inside another one: the outer canvas draws it and answers the pointer for it.
    bool isRootCanvas() const;

    // The formula above, on its own.
    static float ScaleFactorFor(Vector2 screen, Vector2 reference, float match);

    // Enabled canvases on active objects, in the order they draw (lowest sorting order first;
    // equal orders in the order they were enabled). Sorted in place: no allocation.
    static const std::vector<Canvas*>& ActiveCanvases();

    void OnEnable() override;
    void OnDisable() override;

private:
    uint64_t enableSequence_ = 0;
    static inline std::vector<Canvas*> active_;
    static inline uint64_t nextSequence_ = 1;
};

}  // namespace engine
