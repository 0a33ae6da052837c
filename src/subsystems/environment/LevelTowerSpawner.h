#pragma once
// Re-spawns or clears, in one call, every DiceTowerSpawner on its object and its active descendants.
#include "engine/core/Component.h"

class LevelTowerSpawner : public engine::Component {
public:
    // For each spawner, in depth-first child order: Clear, then Spawn.
    void SpawnTowers();
    void ClearTowers();
};
