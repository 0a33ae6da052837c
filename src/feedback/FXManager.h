#pragma once
// A racer's short-lived effects: a puff where it is launched, a burst where it lands, and a mark when a teleport tile
// sends it forward or back. Each effect is a fresh copy of a template that the engine removes `delay` seconds later.
//
// The landing effect comes from the racer's contacts: after a jump, the first contact with a tile or the ground
// spawns it at the contact point; bounces after that spawn nothing until the next jump. Contacts arrive from the
// hip's relay and, when this component sits on the body that collides, straight from the engine.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Prefab.h"

namespace engine {
struct Collision;
class Transform;
}  // namespace engine

class FXManager : public engine::Component {
public:
    // Templates are owned by the game's assets; a missing one spawns nothing.
    const engine::Prefab* jumpTemplate = nullptr;
    const engine::Prefab* landingTemplate = nullptr;
    const engine::Prefab* minusTemplate = nullptr;
    const engine::Prefab* plusTemplate = nullptr;
    // The racer's moving body: its x and z place the jump, minus and plus effects. Required; without it those
    // three effects are skipped.
    engine::Ref<engine::Transform> body;
    float delay = 0;  // seconds each spawned copy lives

    void OnJump();
    void OnLanding(engine::Vector3 point);
    void GetMinus();
    void GetPlus();
    void OnContactBegin(const engine::Collision& contact);

    void OnCollisionEnter(const engine::Collision& contact) override { OnContactBegin(contact); }

private:
    void SpawnEffect(const engine::Prefab* effectTemplate, engine::Vector3 point);
    // On the ground plane under the body (world height 0), not at the body's height.
    void SpawnUnderBody(const engine::Prefab* effectTemplate);

    bool isJumping = false;  // from a jump until the first landing effect after it
};
