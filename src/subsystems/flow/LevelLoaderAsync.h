#pragma once
// Replaces the level in the scene by a fresh copy of the template at an index, spread over frames, and says when
// the new level is there. Exactly one level is ever in the scene: a request that arrives while a load runs is kept
// (only the newest) and served when that load is done.
#include <optional>

#include "common/channels/EventChannel.h"
#include "common/channels/SharedList.h"
#include "common/channels/SharedVariable.h"
#include "engine/core/Component.h"

namespace Korvane::LevelManager {

class LevelLoaderAsync : public engine::Component {
public:
    TemplateList* levelSet = nullptr;          // set by the level-flow root at start
    VoidChannel* onLevelLoaded = nullptr;      // required
    ObjectVariable* currentLevelObject = nullptr;  // required
    bool waitSignalBeforeLoad = false;
    int levelToLoad = 0;

    void StartLoadingLevel(int levelIndex);
    void LoadAfterSignal();

    bool isLoading() const;

private:
    void BeginLoad(int levelIndex);
    engine::Routine LoadLevel(int levelIndex);

    bool loading_ = false;
    uint64_t loadRoutine_ = 0;
    std::optional<int> pendingRequest_;
};

}  // namespace Korvane::LevelManager
