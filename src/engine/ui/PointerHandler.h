#pragma once
// What interface components implement to receive the pointer from the event system.
// Events go to the first object, from the topmost element under the pointer up through its ancestors, that
// carries an enabled handler; every enabled handler on that object receives them.
#include "engine/math/Math.h"

namespace engine {

class GameObject;

struct PointerEventData {
    Vector2 position{0, 0};       // pixels, origin bottom-left
    Vector2 pressPosition{0, 0};  // where the press began
    Vector2 delta{0, 0};          // movement since the last event
    // While held: whether the object that took the press is still under the pointer.
    bool pointerInside = false;
};

class PointerHandler {
public:
    virtual ~PointerHandler() = default;
    virtual void OnPointerDown(const PointerEventData&) {}
    // Every held frame after the press in which the pointer moved or went in or out of the pressed object.
    virtual void OnDrag(const PointerEventData&) {}
    // The release, wherever it happens.
    virtual void OnPointerUp(const PointerEventData&) {}
    // The release over the same object that took the press; comes after OnPointerUp.
    virtual void OnPointerClick(const PointerEventData&) {}
};

}  // namespace engine
