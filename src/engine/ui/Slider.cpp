/*
 * Keeps a value within its range and shows it through the anchors of the fill and handle. A press
 * or drag becomes a fraction of the drag area in FollowPointer, then a value in
 * SetNormalizedValue, and ends in Set, where direct assignments arrive too.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

float Slider::normalizedValue() const {
    // Equal bounds would otherwise divide by zero.
    if (maxValue == minValue) return 0;
    return std::clamp((value_ - minValue) / (maxValue - minValue), 0.0f, 1.0f);
}

void Slider::SetNormalizedValue(float t) { SetValue(minValue + (maxValue - minValue) * std::clamp(t, 0.0f, 1.0f)); }

void Slider::Set(float v, bool notify) {
    // std::clamp needs ordered bounds, and sorting them lets minValue exceed maxValue. A NaN input
    // keeps the current value.
    const float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    float next = std::isnan(v) ? value_ : std::clamp(v, lo, hi);
    if (wholeNumbers) next = std::round(next);
    if (next == value_) return;
    value_ = next;
    // The value is stored and drawn before listeners run, so a listener reads the new state.
    UpdateVisuals();
    if (notify) onValueChanged.Invoke(value_);
}

void Slider::FollowPointer(const PointerEventData& data) {
    if (!interactable) return;
    const RectTransform* area = dragArea ? dragArea.Get() : GetComponent<RectTransform>();
    if (!area) return;
    const Rect r = area->rect();
    const Vector2 local = area->ScreenPointToLocalPoint(data.position);
    const bool horizontal = direction == SliderDirection::LeftToRight || direction == SliderDirection::RightToLeft;
    const float extent = horizontal ? r.width : r.height;
    if (extent <= 0) return;
    // Local x is measured from the pivot: with width 200 and a centred pivot, xMin is -100, so x =
    // 50 gives 0.75.
    float t = horizontal ? (local.x - r.xMin()) / extent : (local.y - r.yMin()) / extent;
    if (direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom) t = 1 - t;
    SetNormalizedValue(t);
}

void Slider::UpdateVisuals() {
    const float t = normalizedValue();
    const bool horizontal = direction == SliderDirection::LeftToRight || direction == SliderDirection::RightToLeft;
    const bool reversed = direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom;
    const int axis = horizontal ? 0 : 1;
    if (RectTransform* fill = fillRect.Get()) {
        Vector2 lo{0, 0}, hi{1, 1};
        // Reversed, the fill grows from the far end: t = 0.25 spans 0.75 to 1.
        if (reversed) lo[axis] = 1 - t; else hi[axis] = t;
        fill->SetAnchors(lo, hi);
    }
    if (RectTransform* handle = handleRect.Get()) {
        Vector2 lo{0, 0}, hi{1, 1};
        lo[axis] = hi[axis] = reversed ? 1 - t : t;
        handle->SetAnchors(lo, hi);
    }
}

}  // namespace engine
