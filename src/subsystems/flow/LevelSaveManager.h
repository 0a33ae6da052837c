#pragma once
// The progress store: which level the player is on and how many levels were played, kept in the settings store,
// and the index to load for each level request (cycling through the list, skipping the skippable levels once every
// level was played).
//
// The level list keeps one entry per level as shipped; a level whose file did not load is a null entry. The stored
// index always names a place in the shipped list: a request that settles on a missing level announces the next
// level that is there (and holds it in `currentLevel`, so that winning it moves on past it), but stores the
// settled index unchanged, so that nothing is written because a level is missing.
//
// A win is stored the moment it happens (SaveWin): the level and the count that "next" will move on to, so that
// quitting on the win panel never costs the win. "Next" then settles on the same level and writes the same values.
#include <string>

#include "common/channels/EventChannel.h"
#include "common/channels/SharedList.h"
#include "common/channels/SharedVariable.h"
#include "engine/core/Component.h"

namespace engine {
class Settings;
}

namespace Korvane::LevelManager {

class LevelSaveManager : public engine::Component {
public:
    static constexpr const char* IsEveryLevelPlayedSaveKey = "IsEveryLevelPlayed";

    TemplateList* levelSet = nullptr;    // its count, and which entries are missing (null)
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
    void SaveWin();

    // n + 1, saturating: a number from outside at the top of the range must not wrap negative.
    static int Following(int n);

private:
    // The index to store for the level number `level` (going round the list, then past the skippable levels).
    int Settle(int level);
    int ApplySkipLevels(int index, int level);
    int SkipFrom(int level) const;
    // `index`, or the next level after it (going round) that is not missing.
    int PlayableFrom(int index) const;
    engine::Settings& Store() const;

    IntList* skippableLevelIndexes_ = nullptr;
};

}  // namespace Korvane::LevelManager
