#include "engine/ui/EventSystem.h"

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

bool HasEnabledHandler(const GameObject& object) {
    for (const auto& c : object.components())
        if (c->isActiveAndEnabled() && dynamic_cast<PointerHandler*>(c.get())) return true;
    return false;
}

// Reverse draw order: later children first (each with its own subtree top first), then the object itself.
// Placements go down the tree with the walk, so each element is placed once per query.
void CollectHits(GameObject& object, const RectPlacement& parentContainer, Canvas& canvas, Vector2 point,
                 uint32_t mask, std::vector<RaycastResult>& out) {
    if (!object.activeInHierarchy()) return;
    const RectPlacement own = PlacementOf(object, parentContainer);
    const auto& children = object.transform()->children();
    // A canvas inside a canvas is answered as part of its root, not twice.
    for (size_t i = children.size(); i-- > 0;) CollectHits(*children[i]->gameObject(), own, canvas, point, mask, out);
    if ((mask & (1u << (object.layer() & 31))) == 0) return;
    const auto& components = object.components();
    bool hit = false, tested = false;
    for (size_t i = components.size(); i-- > 0;) {
        auto* graphic = dynamic_cast<Graphic*>(components[i].get());
        if (!graphic || !graphic->raycastTarget || !graphic->enabled()) continue;
        if (!tested) {
            const Rect local = own.localRect();
            const Vector2 a = own.ToScreen(local.min()), b = own.ToScreen(local.max());
            hit = Rect::MinMax(glm::min(a, b), glm::max(a, b)).Contains(point);
            tested = true;
        }
        if (!hit) break;
        RaycastResult r;
        r.gameObject = &object;
        r.graphic = graphic;
        r.canvas = &canvas;
        r.layer = object.layer();
        r.sortingOrder = canvas.sortingOrder;
        r.index = static_cast<int>(out.size());
        out.push_back(r);
    }
}

}  // namespace

void EventSystem::RaycastAll(Vector2 screenPoint, std::vector<RaycastResult>& out, uint32_t layerMask) {
    out.clear();
    const auto& canvases = Canvas::ActiveCanvases();
    for (size_t i = canvases.size(); i-- > 0;) {
        Canvas& canvas = *canvases[i];
        if (!canvas.isRootCanvas()) continue;
        CollectHits(*canvas.gameObject(), RectPlacement{}, canvas, screenPoint, layerMask, out);
    }
}

bool EventSystem::IsPointerOver(Vector2 screenPoint, uint32_t layerMask) {
    static thread_local std::vector<RaycastResult> scratch;
    RaycastAll(screenPoint, scratch, layerMask);
    return !scratch.empty();
}

GameObject* EventSystem::HandlerObjectOf(GameObject* element) {
    for (Transform* t = element ? element->transform() : nullptr; t; t = t->parent())
        if (HasEnabledHandler(*t->gameObject())) return t->gameObject();
    return nullptr;
}

GameObject* EventSystem::pressedObject() const { return pressed_.Get(); }

bool EventSystem::ClaimsPress(Vector2 screenPoint) { return current_ && IsPointerOver(screenPoint); }

void EventSystem::OnEnable() {
    current_ = this;
    Input::SetPressClaim(&EventSystem::ClaimsPress);
}

void EventSystem::OnDisable() {
    if (current_ == this) {
        current_ = nullptr;
        Input::SetPressClaim(nullptr);
    }
    pressed_.Reset();
}

EventSystem::~EventSystem() {
    if (current_ != this) return;
    current_ = nullptr;
    Input::SetPressClaim(nullptr);
}

void EventSystem::Send(GameObject* target, void (PointerHandler::*event)(const PointerEventData&)) {
    // By index and through a handle: a handler may add components, or destroy the object outright.
    const Ref<GameObject> object = target;
    for (size_t i = 0; object && i < object->components().size(); ++i) {
        Component* c = object->components()[i].get();
        auto* handler = dynamic_cast<PointerHandler*>(c);
        if (handler && c->isActiveAndEnabled()) (handler->*event)(data_);
    }
}

void EventSystem::Update() {
    if (current_ != this) return;  // a second event system would deliver every press twice
    const Vector2 position = Input::mousePosition();
    data_.delta = position - lastPosition_;
    data_.position = position;
    lastPosition_ = position;

    if (Input::GetRawButtonDown()) {
        // A press still recorded ended in this frame before the new one began (released and pressed again).
        if (pressed_) Release(position);
        Press(position);
        if (Input::GetRawButton() || !pressed_) return;
        // Released in the frame it began (a tap shorter than a frame): its release and click come now too.
    } else if (!pressed_) {
        return;
    } else if (Input::GetRawButton()) {
        Drag(position);
        return;
    }
    // Released (this frame, or while this system was not looking).
    Release(position);
}

void EventSystem::Press(Vector2 position) {
    RaycastAll(position, hits_);
    GameObject* target = HandlerObjectOf(hits_.empty() ? nullptr : hits_.front().gameObject);
    pressed_ = target;
    data_.pressPosition = position;
    data_.pointerInside = target != nullptr;
    data_.delta = {0, 0};
    Send(target, &PointerHandler::OnPointerDown);
}

void EventSystem::Drag(Vector2 position) {
    const bool inside = IsOverPressed(position);
    if (data_.delta != Vector2{0, 0} || inside != data_.pointerInside) {
        data_.pointerInside = inside;
        Send(pressed_.Get(), &PointerHandler::OnDrag);
    }
}

void EventSystem::Release(Vector2 position) {
    const bool inside = IsOverPressed(position);
    data_.pointerInside = inside;
    const Ref<GameObject> target = pressed_;
    pressed_.Reset();
    Send(target.Get(), &PointerHandler::OnPointerUp);
    if (inside) Send(target.Get(), &PointerHandler::OnPointerClick);  // the up handler may have destroyed it
}

bool EventSystem::IsOverPressed(Vector2 position) {
    RaycastAll(position, hits_);
    return HandlerObjectOf(hits_.empty() ? nullptr : hits_.front().gameObject) == pressed_.Get();
}

}  // namespace engine
