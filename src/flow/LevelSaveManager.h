#pragma once
// The progress store: which level the player is on and how many levels were played, kept in the settings store,
// and the index to load for each level request (cycling through the list, skipping the skippable levels once every
// level was played).
#include <string>

#include "common/EventChannel.h"
#include "common/SharedList.h"
#include "common/SharedVariable.h"
#include "engine/core/Component.h"

namespace engine {
class Settings;
}

namespace Korvane::LevelManager {

class LevelSaveManager : public engine::Component {
public:
    static constexpr const char* IsEveryLevelPlayedSaveKey = "IsEveryLevelPlayed";

    TemplateList* levelSet = nullptr;    // only its count is used
    IntChannel* dataLoaded = nullptr;    // required
    IntVariable* currentLevel = nullptr; // required
    IntVariable* levelsPlayed = nullptr; // required
    std::string saveKey = "LevelIndex";
    bool initialized = false;
    // The settings store to use; null means the game's own.
    engine::Settings* settings = nullptr;

    IntList* SkippableLevelIndexes() const { return skippableLevelIndexes_; }
    void SetSkippableLevelIndexes(IntList* list) { skippableLevelIndexes_ = list; }

    void LoadPlayerPref();
    void UpdatePlayerPref();
    void UpdatePlayerTotalLevel();

private:
    int ApplySkipLevels(int level);
    int SkipFrom(int level) const;
    engine::Settings& Store() const;

    IntList* skippableLevelIndexes_ = nullptr;
};

}  // namespace Korvane::LevelManager
