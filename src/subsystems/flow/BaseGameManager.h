#pragma once
// The hub of a level's life: turns gameplay start, win, fail and retry into game-wide channels.
#include "common/channels/EventChannel.h"
#include "common/channels/SharedVariable.h"
#include "engine/core/Component.h"

class BaseGameManager : public engine::Component {
public:
    Korvane::VoidChannel* OnGameplayStart = nullptr;
    Korvane::VoidChannel* OnLevelWin = nullptr;
    Korvane::VoidChannel* OnLevelFail = nullptr;
    Korvane::VoidChannel* OnLevelRetry = nullptr;
    // Held for scene data; nothing here raises them.
    Korvane::VoidChannel* RequestNextLevel = nullptr;
    Korvane::VoidChannel* RequestReloadLevel = nullptr;
    // The game-wide "gameplay has started" flag; this class only clears it.
    Korvane::BoolVariable* onGamePlayStarted = nullptr;

    virtual void StartGameplay() {
        if (OnGameplayStart) OnGameplayStart->Raise();
    }
    virtual void LevelWin() {
        if (OnLevelWin) OnLevelWin->Raise();
    }
    virtual void LevelFail() {
        if (OnLevelFail) OnLevelFail->Raise();
    }
    virtual void LevelRetry() {
        onGamePlayStarted->SetValue(false);  // required when retry is wired
        if (OnLevelRetry) OnLevelRetry->Raise();
    }
};

// The game manager placed in the game scene: every newly loaded level starts gameplay.
class GameManager : public BaseGameManager {
public:
    void OnLevelLoaded() { StartGameplay(); }
};
