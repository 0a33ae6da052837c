/*
 * Works out where interface elements land on the screen. A placement holds an unscaled size, a
 * pivot, the pivot's screen position and the accumulated scale. Asking an element for its
 * placement climbs the parents to the nearest canvas and then applies anchors and scale on the way
 * back down. Nothing is cached here, so code that already walks the tree downwards can hand in the
 * parent's placement and avoid climbing again.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"

namespace engine {

namespace {

RectPlacement CanvasPlacement(const Canvas& canvas, Vector2 pivot) {
    RectPlacement p;
    p.size = canvas.size();
    p.scale = Vector2{canvas.scaleFactor()};
    p.pivot = pivot;
    p.offset = pivot * p.size * p.scale;  // puts the canvas's bottom-left corner at the screen's
    return p;
}

// Anchors pick a span of the parent, and sizeDelta is added to it. In a parent 200 wide with a
// centred pivot, anchors 0 to 1 give -100 to 100; a sizeDelta of -20 leaves 180, 10 less on each
// side. Of the transform only the scale is read, not position or rotation.
RectPlacement ElementPlacement(const RectTransform& element, const RectPlacement& parent) {
    const Rect parentRect = parent.localRect();
    const Vector2 lo = parentRect.min() + element.anchorMin * parentRect.size();
    const Vector2 hi = parentRect.min() + element.anchorMax * parentRect.size();
    const Vector2 pivotPoint = lo + (hi - lo) * element.pivot + element.anchoredPosition;
    const Vector3 s = element.transform()->localScale();

    RectPlacement p;
    p.size = (hi - lo) + element.sizeDelta;
    p.pivot = element.pivot;
    p.offset = parent.ToScreen(pivotPoint);
    p.scale = parent.scale * Vector2{s.x, s.y};
    return p;
}

// The placement children of `object` live in; the chain stops at an object with a canvas.
RectPlacement ContainerPlacement(const GameObject& object) {
    if (const auto* canvas = object.GetComponent<Canvas>()) {
        const auto* rt = object.GetComponent<RectTransform>();
        // Without a RectTransform the canvas counts its local points from the bottom-left corner.
        return CanvasPlacement(*canvas, rt ? rt->pivot : Vector2{0, 0});
    }
    if (const auto* rt = object.GetComponent<RectTransform>()) return rt->placement();
    // A plain object in between passes its parent's space through unchanged.
    if (Transform* parent = object.transform()->parent()) return ContainerPlacement(*parent->gameObject());
    // No canvas up to the root: a default placement.
    return {};
}

}  // namespace

RectPlacement PlacementOf(const GameObject& object) { return ContainerPlacement(object); }

// The container must be the one the object's parent provides; a canvas ignores it and starts
// afresh.
RectPlacement PlacementOf(const GameObject& object, const RectPlacement& parentContainer) {
    if (const auto* canvas = object.GetComponent<Canvas>()) {
        const auto* rt = object.GetComponent<RectTransform>();
        return CanvasPlacement(*canvas, rt ? rt->pivot : Vector2{0, 0});
    }
    if (const auto* rt = object.GetComponent<RectTransform>()) return ElementPlacement(*rt, parentContainer);
    return parentContainer;
}

RectPlacement RectTransform::PlacementIn(const RectPlacement& parent) const {
    if (const auto* c = GetComponent<Canvas>()) return CanvasPlacement(*c, pivot);
    return ElementPlacement(*this, parent);
}

RectPlacement RectTransform::placement() const {
    // A canvas is placed by the screen alone, so its own anchors and any canvas above it have no
    // effect.
    if (const auto* c = GetComponent<Canvas>()) return CanvasPlacement(*c, pivot);
    Transform* parent = transform()->parent();
    const RectPlacement parentPlacement = parent ? ContainerPlacement(*parent->gameObject()) : RectPlacement{};
    return ElementPlacement(*this, parentPlacement);
}

Rect RectTransform::GetScreenRect() const {
    const RectPlacement p = placement();
    const Rect local = p.localRect();
    const Vector2 a = p.ToScreen(local.min());
    const Vector2 b = p.ToScreen(local.max());
    return Rect::MinMax(glm::min(a, b), glm::max(a, b));  // a negative scale mirrors, the rectangle stays valid
}

Vector2 RectTransform::ScreenPointToLocalPoint(Vector2 screenPoint) const {
    const RectPlacement p = placement();
    // An axis scaled to zero has no inverse; dividing by 1 keeps the result finite.
    const Vector2 s{p.scale.x != 0 ? p.scale.x : 1, p.scale.y != 0 ? p.scale.y : 1};
    return (screenPoint - p.offset) / s;
}

Canvas* RectTransform::canvas() const { return GetComponentInParent<Canvas>(); }

}  // namespace engine
