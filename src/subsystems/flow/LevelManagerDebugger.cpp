/*
 * Hands the level list to the save manager and loader found among its children, then puts every
 * level change through one channel, requestLevel, carrying the current number.
 */
#include "subsystems/flow/LevelManagerDebugger.h"

#include "engine/core/GameObject.h"
#include "subsystems/flow/LevelLoaderAsync.h"
#include "subsystems/flow/LevelSaveManager.h"

namespace Korvane::LevelManager {

void LevelManagerDebugger::Start() {
    if (forceLevel) currentLevel.SetValue(forceLevelIndex);
    saveManager = GetComponentInChildren<LevelSaveManager>();
    saveManager->levelSet = levelSet;
    saveManager->SetSkippableLevelIndexes(skippableLevelsIndex);
    GetComponentInChildren<LevelLoaderAsync>()->levelSet = levelSet;
    // Raised last, so that whatever answers the request finds the level list and skip list already
    // in place.
    requestLevel->Raise(currentLevel.Value());
}

void LevelManagerDebugger::NextLevelRaise() {
    currentLevel.SetValue(LevelSaveManager::Following(currentLevel.Value()));
    unlockedNewLevel->Raise();
    requestLevel->Raise(currentLevel.Value());
}

void LevelManagerDebugger::ReloadLevelRaise() { requestLevel->Raise(currentLevel.Value()); }

}  // namespace Korvane::LevelManager
