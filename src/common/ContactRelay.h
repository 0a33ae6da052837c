#pragma once
// Hands its object's physics contacts to callbacks that the code using the relay assigns; an unassigned callback
// ignores its moment. The contact is valid only during the call.
#include <functional>

#include "engine/core/Component.h"

namespace engine {
struct Collision;
}

class ContactRelay : public engine::Component {
public:
    using ContactCallback = std::function<void(const engine::Collision&)>;

    ContactCallback ContactBeginCallback;
    ContactCallback ContactStayCallback;
    ContactCallback ContactEndCallback;

    void OnCollisionEnter(const engine::Collision& contact) override;
    void OnCollisionStay(const engine::Collision& contact) override;
    void OnCollisionExit(const engine::Collision& contact) override;
};
