#include "subsystems/flow/LevelLoaderAsync.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/core/RoutineRunner.h"
#include "engine/core/Scene.h"
#include "engine/log/Log.h"

namespace Korvane::LevelManager {

void LevelLoaderAsync::StartLoadingLevel(int levelIndex) {
    if (waitSignalBeforeLoad) {
        levelToLoad = levelIndex;
        return;
    }
    BeginLoad(levelIndex);
}

void LevelLoaderAsync::LoadAfterSignal() { BeginLoad(levelToLoad); }

bool LevelLoaderAsync::isLoading() const {
    // A load dropped with its host (the loader's object was deactivated) no longer counts.
    // While its first step runs inside StartCoroutine the id is not known yet (0).
    return loading_ && (loadRoutine_ == 0 || engine::Engine::Get().routines().IsRunning(loadRoutine_));
}

void LevelLoaderAsync::BeginLoad(int levelIndex) {
    if (isLoading()) {
        // Two loads at once could leave two levels in the scene: serve the newest request after this one.
        pendingRequest_ = levelIndex;
        return;
    }
    pendingRequest_.reset();
    loadRoutine_ = 0;
    loadRoutine_ = StartCoroutine(LoadLevel(levelIndex));
}

engine::Routine LevelLoaderAsync::LoadLevel(int levelIndex) {
    loading_ = true;
    if (engine::GameObject* current = currentLevelObject->Value().Get()) {
        engine::Destroy(current);  // leaves the scene at the end of this frame
        co_await engine::WaitForNextFrame{};
    }
    if (!levelSet || levelIndex < 0 || levelIndex >= levelSet->Count()) {
        engine::Log::Error("LevelLoaderAsync: no level at index {} (the list has {})", levelIndex,
                           levelSet ? levelSet->Count() : 0);
        currentLevelObject->SetValue({});
        loading_ = false;
        co_return;
    }
    if ((*levelSet)[levelIndex] == nullptr) {
        engine::Log::Error("LevelLoaderAsync: the level at index {} did not load; there is nothing to play",
                           levelIndex);
        currentLevelObject->SetValue({});
        loading_ = false;
        co_return;
    }
    const engine::Prefab& level = *(*levelSet)[levelIndex];
    // At the scene root, at the template's own pose (the builder places the root).
    engine::GameObject* instance = gameObject()->scene().Instantiate(level);
    currentLevelObject->SetValue(engine::Ref<engine::GameObject>(instance));
    co_await engine::WaitForNextFrame{};
    loading_ = false;
    onLevelLoaded->Raise();
    if (pendingRequest_) {
        const int next = *pendingRequest_;
        pendingRequest_.reset();
        BeginLoad(next);
    }
}

}  // namespace Korvane::LevelManager
