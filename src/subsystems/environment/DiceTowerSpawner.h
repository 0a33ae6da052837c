#pragma once
// Scatters copies of a dice tower over a rectangle Width wide along the spawner's local x and Length long along its
// local z (the length follows the spawner's z scale, the width does not). Each tower keeps world scale 1.
#include "common/gizmos/GizmoDrawer.h"
#include "engine/core/Component.h"
#include "engine/core/Prefab.h"

class DiceTowerSpawner : public engine::Component, public GizmoDrawer {
public:
    const engine::Prefab* DiceTowerTemplate = nullptr;  // carries a DiceTowerController
    float Width = 10;      // world units along local x
    float Length = 1;      // world units along local z, before the spawner's z scale
    float Density = 0.1f;  // towers = floor(Density x Width x scale.x x scale.z)

    // Adds floor(Density x Width x scale.x x scale.z) towers as children; earlier towers stay.
    void Spawn();
    // Destroys every child object at once, last child first.
    void Clear();

    void OnDrawGizmos() override;
};
