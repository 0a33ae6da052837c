#pragma once
// On a target holder: its breakable targets (tagged "Target") are its descendants. Each target's first child marks
// where the break effect and a thrown trap start.
//
// The break effects are made hidden when the holder starts, one per target, so that a hit makes no objects; a hit
// before that (or on a target added later) makes a fresh one.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/physics/LayerMask.h"

class TargetManager : public engine::Component {
public:
    bool isHit = false;
    // What the downward ray may hit (the tiles).
    engine::LayerMask layer;
    // The break effect; none is made when empty.
    const engine::Prefab* fx = nullptr;

    // Breaks `target`: it stops colliding at once and is gone at the end of the frame.
    void OnHit(engine::GameObject* target);
    // The object under the holder: a ray down from one unit above it, at most 10 units; null when nothing is hit.
    engine::GameObject* GetStandingObject() const;

    void Start() override;

private:
    engine::GameObject* TakeEffect(engine::Vector3 at);

    std::vector<engine::Ref<engine::GameObject>> readyEffects_;
};
