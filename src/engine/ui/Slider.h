#pragma once
// A value between a minimum and a maximum, set by pressing and dragging along the slider's rectangle.
// The optional fill and handle rectangles are placed by their anchors to show the value.
#include "engine/core/Component.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class RectTransform;

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

class Slider final : public Component, public PointerHandler {
public:
    float minValue = 0;
    float maxValue = 1;
    bool wholeNumbers = false;
    bool interactable = true;
    SliderDirection direction = SliderDirection::LeftToRight;
    // The rectangle the pointer is measured against; this object's own rectangle when left empty.
    Ref<RectTransform> dragArea;
    Ref<RectTransform> fillRect;    // stretched from the start to the value
    Ref<RectTransform> handleRect;  // anchored at the value
    // Called with the new value whenever the value changes (not when it is set to what it already is).
    UiEvent<float> onValueChanged;

    float value() const { return value_; }
    void SetValue(float v) { Set(v, true); }
    void SetValueWithoutNotify(float v) { Set(v, false); }
    // The value as a fraction of the range, 0..1.
    float normalizedValue() const;
    void SetNormalizedValue(float t);

    void Awake() override { UpdateVisuals(); }
    void OnPointerDown(const PointerEventData& data) override { FollowPointer(data); }
    void OnDrag(const PointerEventData& data) override { FollowPointer(data); }

private:
    void Set(float v, bool notify);
    void FollowPointer(const PointerEventData& data);
    void UpdateVisuals();

    float value_ = 0;
};

}  // namespace engine
