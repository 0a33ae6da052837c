#include "subsystems/flow/LevelSaveManager.h"

#include <algorithm>
#include <climits>

#include "engine/settings/Settings.h"

namespace Korvane::LevelManager {

engine::Settings& LevelSaveManager::Store() const { return settings ? *settings : engine::Settings::Get(); }

void LevelSaveManager::LoadPlayerPref() {
    engine::Settings& store = Store();
    // Stored numbers come from outside: a negative level names no level, a negative count means none counted.
    currentLevel->SetValue(std::max(store.GetInt(saveKey, 0), 0));
    int played = std::max(store.GetInt(saveKey + "Played", 0), 0);
    if (played == 0) played = currentLevel->Value() >= 1 ? currentLevel->Value() : 1;
    levelsPlayed->SetValue(played);
    initialized = true;
}

void LevelSaveManager::UpdatePlayerPref() {
    if (!initialized) LoadPlayerPref();
    // A negative level number names no level: treat it as the first.
    if (currentLevel->Value() < 0) currentLevel->SetValue(0);
    const int s = Settle(currentLevel->Value());
    Store().SetInt(saveKey, s);
    currentLevel->SetValue(PlayableFrom(s));
    dataLoaded->Raise(currentLevel->Value());
}

void LevelSaveManager::UpdatePlayerTotalLevel() {
    levelsPlayed->SetValue(Following(levelsPlayed->Value()));
    Store().SetInt(saveKey + "Played", levelsPlayed->Value());
}

void LevelSaveManager::SaveWin() {
    if (!initialized) LoadPlayerPref();
    // What the win panel's "next" writes (one more level, one more played), written now.
    Store().SetInt(saveKey, Settle(std::max(Following(currentLevel->Value()), 0)));
    Store().SetInt(saveKey + "Played", Following(levelsPlayed->Value()));
}

int LevelSaveManager::Following(int n) { return n < INT_MAX ? n + 1 : n; }

int LevelSaveManager::Settle(int level) {
    const int n = levelSet ? levelSet->Count() : 0;
    return ApplySkipLevels(n == 0 ? level : level % n, level);
}

int LevelSaveManager::PlayableFrom(int index) const {
    const int n = levelSet ? levelSet->Count() : 0;
    if (index < 0 || index >= n) return index;
    for (int step = 0; step < n; ++step) {
        const int candidate = (index + step) % n;
        if ((*levelSet)[candidate] != nullptr) return candidate;
    }
    return index;  // nothing playable: the loader says so
}

int LevelSaveManager::SkipFrom(int level) const {
    // Restart the scan after each match, so the order of the list does not matter and runs pass in one call.
    const IntList& skip = *skippableLevelIndexes_;
    for (int i = 0; i < skip.Count();) {
        if (skip[i] == level) {
            ++level;
            i = 0;
        } else {
            ++i;
        }
    }
    return level;
}

int LevelSaveManager::ApplySkipLevels(int index, int level) {
    const int n = levelSet ? levelSet->Count() : 0;
    if (n < 2 || !skippableLevelIndexes_ || skippableLevelIndexes_->Count() == 0) return index;
    engine::Settings& store = Store();
    if (store.GetInt(IsEveryLevelPlayedSaveKey, 0) != 1) {
        if (level < n) return index;
        store.SetInt(IsEveryLevelPlayedSaveKey, 1);
    }
    int skipped = SkipFrom(index);
    // Skipping past the last level would name no level: go round to the first level that is not skipped.
    if (skipped >= n) skipped = SkipFrom(0);
    // Every level skippable: play them in order rather than announce nothing.
    if (skipped >= n) skipped = index;
    return skipped;
}

}  // namespace Korvane::LevelManager
