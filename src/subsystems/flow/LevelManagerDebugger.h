#pragma once
// The root of the level flow: hands the level list to the progress store and the loader, asks for the start level,
// and turns "next level" and "reload" into level requests.
#include "common/channels/EventChannel.h"
#include "common/channels/SharedList.h"
#include "common/channels/ValueRef.h"
#include "engine/core/Component.h"

namespace Korvane::LevelManager {

class LevelSaveManager;

class LevelManagerDebugger : public engine::Component {
public:
    TemplateList* levelSet = nullptr;
    IntValueRef currentLevel;
    IntChannel* requestLevel = nullptr;       // required
    VoidChannel* unlockedNewLevel = nullptr;  // required for NextLevelRaise
    IntList* skippableLevelsIndex = nullptr;
    bool forceLevel = false;
    int forceLevelIndex = 0;
    LevelSaveManager* saveManager = nullptr;  // found at start

    void Start() override;
    void NextLevelRaise();
    void ReloadLevelRaise();
};

}  // namespace Korvane::LevelManager
