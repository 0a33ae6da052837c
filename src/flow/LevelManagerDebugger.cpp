#include "flow/LevelManagerDebugger.h"

#include <climits>

#include "flow/LevelLoaderAsync.h"
#include "flow/LevelSaveManager.h"

namespace Korvane::LevelManager {

void LevelManagerDebugger::Start() {
    if (forceLevel) currentLevel.SetValue(forceLevelIndex);
    saveManager = GetComponentInChildren<LevelSaveManager>();
    saveManager->levelSet = levelSet;
    saveManager->SetSkippableLevelIndexes(skippableLevelsIndex);
    GetComponentInChildren<LevelLoaderAsync>()->levelSet = levelSet;
    requestLevel->Raise(currentLevel.Value());
}

void LevelManagerDebugger::NextLevelRaise() {
    // Saturates: a level number from outside at the top of the range must not wrap negative.
    if (currentLevel.Value() < INT_MAX) currentLevel.SetValue(currentLevel.Value() + 1);
    unlockedNewLevel->Raise();
    requestLevel->Raise(currentLevel.Value());
}

void LevelManagerDebugger::ReloadLevelRaise() { requestLevel->Raise(currentLevel.Value()); }

}  // namespace Korvane::LevelManager
