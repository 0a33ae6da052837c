#pragma once
// Covers the screen for each level change: the settled index starts the cover, the completed cover lets the
// loader go on, and the new level uncovers. Requests during a cover join it (the loader takes the newest index).
// The cover is the shader fade when the interface has one (the renderer draws its shader), else the tween fade.
#include "common/channels/EventChannel.h"
#include "engine/core/Component.h"

class FadeManager;

namespace Korvane::LevelManager {
class LevelLoaderAsync;
}  // namespace Korvane::LevelManager

namespace Korvane::Managers {
class FadeManagerBehaviour;
}  // namespace Korvane::Managers

class LevelChangeCover final : public engine::Component {
public:
    FadeManager* fade = nullptr;                                    // the tween fade; required
    Korvane::Managers::FadeManagerBehaviour* shaderFade = nullptr;  // null: the tween fade covers
    Korvane::LevelManager::LevelLoaderAsync* loader = nullptr;      // null: no load waits for the cover
    Korvane::VoidChannel* covered = nullptr;                        // raised when a cover completes; required

    void OnLevelRequested();
    void OnCovered();
    void OnLevelLoaded();

private:
    bool covering_ = false;
};
