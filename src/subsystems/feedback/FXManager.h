#pragma once
// A racer's short-lived effects: a puff where it is launched, a burst where it lands, and a mark when a teleport tile
// sends it forward or back. Each effect is a fresh copy of a template that the engine removes `delay` seconds later;
// or, with `poolSize` set, one of a few copies of each template made when the racer starts (under the racer),
// shown again in turn and hidden `delay` seconds later, so that a race makes and frees no objects for its effects.
//
// The landing effect comes from the racer's contacts: after a jump, the first contact with a tile or the ground
// spawns it at the contact point; bounces after that spawn nothing until the next jump. Contacts arrive from the
// hip's relay and, when this component sits on the body that collides, straight from the engine.
#include <array>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Prefab.h"
#include "engine/math/Math.h"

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
    int poolSize = 0;  // copies kept per template; 0: a fresh copy per effect

    void OnJump();
    void OnLanding(engine::Vector3 point);
    void GetMinus();
    void GetPlus();
    void OnContactBegin(const engine::Collision& contact);

    void OnCollisionEnter(const engine::Collision& contact) override { OnContactBegin(contact); }
    void Start() override;
    void Update() override;

private:
    struct Pooled {
        engine::Ref<engine::GameObject> copy;
        double hideAt = -1;  // game time; below 0 while hidden
    };
    struct Pool {
        const engine::Prefab* source = nullptr;
        std::vector<Pooled> copies;
        size_t next = 0;
    };
    Pool* PoolOf(const engine::Prefab* effectTemplate);
    void ShowPooled(Pool& pool, engine::Vector3 point);

    void SpawnEffect(const engine::Prefab* effectTemplate, engine::Vector3 point);
    // On the ground plane under the body (world height 0), not at the body's height.
    void SpawnUnderBody(const engine::Prefab* effectTemplate);

    bool isJumping = false;  // from a jump until the first landing effect after it
    std::array<Pool, 4> pools;
};
