/*
 * Both methods look the spawners up on each call, so ones added since the last call are included.
 */
#include "subsystems/environment/LevelTowerSpawner.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "subsystems/environment/DiceTowerSpawner.h"

void LevelTowerSpawner::SpawnTowers() {
    std::vector<DiceTowerSpawner*> spawners;
    gameObject()->GetComponentsInChildren(spawners);
    for (DiceTowerSpawner* spawner : spawners) {
        // Spawn only adds towers; without this they would pile up on the old ones.
        spawner->Clear();
        spawner->Spawn();
    }
}

void LevelTowerSpawner::ClearTowers() {
    std::vector<DiceTowerSpawner*> spawners;
    gameObject()->GetComponentsInChildren(spawners);
    for (DiceTowerSpawner* spawner : spawners) spawner->Clear();
}
