#pragma once
// The rectangle of an interface element, placed inside its parent's rectangle by anchors and a pivot.
//
// The anchors (fractions of the parent's rectangle, 0..1 on each axis) give a reference box inside the parent.
// The element's size is that box's size plus `sizeDelta`; its pivot point lies at the point of the box chosen by
// `pivot`, moved by `anchoredPosition`. Equal anchors keep a fixed size; spread anchors stretch with the parent.
// The object's Transform local scale (x, y) scales the element and its children about the pivot; rotation is not
// applied to interface elements. The parent is the nearest ancestor with a RectTransform or a Canvas; an object
// carrying a Canvas always covers the whole screen, whatever its own anchors say.
#include "engine/core/Component.h"
#include "engine/ui/Rect.h"

namespace engine {

class Canvas;

// How an element's local units (origin at its pivot) map to screen pixels: screen = offset + scale * local.
struct RectPlacement {
    Vector2 offset{0, 0};
    Vector2 scale{1, 1};
    Vector2 size{0, 0};   // in the element's own units
    Vector2 pivot{0, 0};

    Vector2 ToScreen(Vector2 local) const { return offset + scale * local; }
    // The element's rectangle in its own units, relative to the pivot.
    Rect localRect() const { return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y}; }
};

class RectTransform final : public Component {
public:
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 anchoredPosition{0, 0};
    Vector2 sizeDelta{100, 100};

    // Both anchors at once (a point when equal).
    void SetAnchors(Vector2 min, Vector2 max) { anchorMin = min; anchorMax = max; }
    // Anchors on all four edges of the parent with no margins: the element fills its parent.
    void Stretch() { anchorMin = {0, 0}; anchorMax = {1, 1}; sizeDelta = {0, 0}; anchoredPosition = {0, 0}; }

    // Computed from the hierarchy on each call (nothing cached, so no edit is ever missed).
    RectPlacement placement() const;
    // The placement inside a parent whose placement is already known (walks over a tree go top down with it).
    RectPlacement PlacementIn(const RectPlacement& parent) const;
    Vector2 size() const { return placement().size; }
    // Rectangle in own units relative to the pivot.
    Rect rect() const { return placement().localRect(); }
    // Rectangle in screen pixels (origin bottom-left), scale included.
    Rect GetScreenRect() const;
    // The screen point as a point of this element's own space (relative to its pivot).
    Vector2 ScreenPointToLocalPoint(Vector2 screenPoint) const;
    Vector2 LocalPointToScreenPoint(Vector2 localPoint) const { return placement().ToScreen(localPoint); }

    // The nearest canvas on this object or above it; null for an element outside any canvas.
    Canvas* canvas() const;
};

// The placement that an object's children are laid out in, whether or not it has a RectTransform itself.
RectPlacement PlacementOf(const GameObject& object);
// The same, given the placement the object's parent lays its children out in.
RectPlacement PlacementOf(const GameObject& object, const RectPlacement& parentContainer);

}  // namespace engine
