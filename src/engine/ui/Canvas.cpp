/*
 * Turns screen size into a scale factor and keeps the static list of enabled canvases. OnEnable
 * appends and OnDisable removes, while sorting waits until ActiveCanvases is called, so changes to
 * sortingOrder take effect there.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"

namespace engine {

Vector2 Canvas::screenSize() const {
    if (screenSizeOverride.x > 0 && screenSizeOverride.y > 0) return screenSizeOverride;
    return Input::screenSize();
}

float Canvas::ScaleFactorFor(Vector2 screen, Vector2 reference, float match) {
    if (screen.x <= 0 || screen.y <= 0 || reference.x <= 0 || reference.y <= 0) return 1;
    // std::clamp passes NaN through, which would spread to the scale and every size divided by it.
    const float t = std::isnan(match) ? 0.5f : std::clamp(match, 0.0f, 1.0f);
    const float logWidth = std::log2(screen.x / reference.x);
    const float logHeight = std::log2(screen.y / reference.y);
    // An 1600x600 screen against 800x600 gives logs 1 and 0, so match 0.5 yields 2^0.5, about
    // 1.41.
    return std::exp2(logWidth + (logHeight - logWidth) * t);
}

float Canvas::scaleFactor() const {
    if (scaleMode == CanvasScaleMode::ConstantPixelSize) return constantScaleFactor > 0 ? constantScaleFactor : 1;
    return ScaleFactorFor(screenSize(), referenceResolution, matchWidthOrHeight);
}

bool Canvas::isRootCanvas() const {
    for (Transform* t = transform()->parent(); t; t = t->parent())
        if (t->gameObject()->GetComponent<Canvas>()) return false;
    return true;
}

void Canvas::OnEnable() {
    // A re-enabled canvas gets a new number and so moves behind its equals in the list.
    enableSequence_ = nextSequence_++;
    active_.push_back(this);
}

void Canvas::OnDisable() { std::erase(active_, this); }

const std::vector<Canvas*>& Canvas::ActiveCanvases() {
    // Insertion sort: the list is short and nearly always already in order.
    for (size_t i = 1; i < active_.size(); ++i) {
        Canvas* c = active_[i];
        size_t j = i;
        auto before = [](const Canvas* a, const Canvas* b) {
            return a->sortingOrder != b->sortingOrder ? a->sortingOrder < b->sortingOrder
                                                      : a->enableSequence_ < b->enableSequence_;
        };
        while (j > 0 && before(c, active_[j - 1])) {
            active_[j] = active_[j - 1];
            --j;
        }
        active_[j] = c;
    }
    // This is the live list: enabling or disabling a canvas while walking it can invalidate
    // iterators.
    return active_;
}

}  // namespace engine
