#pragma once
// The pointer query over all canvases and the component that feeds engine::Input's primary pointer to the
// interface each frame (press, drag, release and click on the element under it). While enabled it claims for the
// interface every press that begins over a raycast target, so that the game never sees a press on a button or a
// panel (engine::Input::SetPressClaim).
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/PointerHandler.h"

namespace engine {

class Canvas;
class Graphic;

struct RaycastResult {
    GameObject* gameObject = nullptr;
    Graphic* graphic = nullptr;
    Canvas* canvas = nullptr;
    int layer = 0;         // the element's object layer
    int sortingOrder = 0;  // of its canvas
    int index = 0;         // place in the answer, 0 = top
};

class EventSystem final : public Component {
public:
    // Elements under the screen point (pixels, origin bottom-left), top first: higher canvases before lower ones,
    // and within a canvas later-drawn (later siblings, children over parents) first. Only enabled graphics with
    // `raycastTarget` on, on active objects of enabled canvases, on a layer in `layerMask`, are returned.
    // Clears `out` first; reuses its storage.
    static void RaycastAll(Vector2 screenPoint, std::vector<RaycastResult>& out, uint32_t layerMask = ~0u);
    // True when some raycast-target element lies under the point.
    static bool IsPointerOver(Vector2 screenPoint, uint32_t layerMask = ~0u);
    // The object that receives pointer events for an element: it or its nearest ancestor with an enabled handler.
    static GameObject* HandlerObjectOf(GameObject* element);
    // The press claim the current event system gives engine::Input.
    static bool ClaimsPress(Vector2 screenPoint);

    ~EventSystem() override;

    // The most recently enabled event system; only it drives the pointer (one per scene is the norm).
    static EventSystem* current() { return current_; }
    // The object that took the current press; null when the pointer is up or the press hit nothing.
    GameObject* pressedObject() const;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void Press(Vector2 position);
    void Drag(Vector2 position);
    void Release(Vector2 position);
    // True when the element under the position belongs to the object that took the press.
    bool IsOverPressed(Vector2 position);
    void Send(GameObject* target, void (PointerHandler::*event)(const PointerEventData&));

    static inline EventSystem* current_ = nullptr;
    std::vector<RaycastResult> hits_;
    Ref<GameObject> pressed_;
    PointerEventData data_;
    Vector2 lastPosition_{0, 0};
};

}  // namespace engine
