#pragma once
// The game scene: the shared assets, the level flow, the game-state hub and the interface, wired together.
#include <memory>

#include "common/channels/AssetSet.h"
#include "common/channels/EventChannel.h"
#include "common/channels/SharedList.h"
#include "common/channels/SharedVariable.h"
#include "game/GameCamera.h"
#include "game/LevelCatalog.h"
#include "game/LevelChangeFade.h"
#include "game/tuning/Tuning.h"

namespace engine {
class Engine;
class GameObject;
class StartupTimeline;
}  // namespace engine
namespace Korvane::LevelManager {
class LevelManagerDebugger;
class LevelSaveManager;
class LevelLoaderAsync;
}  // namespace Korvane::LevelManager
class GameManager;
class LevelData;
class TrajectoryDrawings;
class PositioningUi;
class RaceRules;
struct GameInterface;
struct RacerAssets;

// The shared assets by role; all owned by `set`.
struct GameAssets {
    Korvane::AssetSet set;
    Korvane::IntChannel* requestLevel = nullptr;
    Korvane::IntChannel* dataLoaded = nullptr;
    Korvane::VoidChannel* unlockedNewLevel = nullptr;
    Korvane::VoidChannel* onLevelLoaded = nullptr;
    Korvane::VoidChannel* OnGameplayStart = nullptr;
    Korvane::VoidChannel* OnLevelWin = nullptr;
    Korvane::VoidChannel* OnLevelFail = nullptr;
    Korvane::VoidChannel* OnLevelRetry = nullptr;
    Korvane::VoidChannel* RequestNextLevel = nullptr;
    Korvane::VoidChannel* RequestReloadLevel = nullptr;
    Korvane::VoidChannel* OnActivateWinScreen = nullptr;
    Korvane::VoidChannel* OnActivateLoseScreen = nullptr;
    Korvane::VoidChannel* levelWin = nullptr;   // the player reached the finish first
    Korvane::VoidChannel* levelLose = nullptr;  // an opponent did, or the player fell
    Korvane::IntVariable* currentLevel = nullptr;
    Korvane::IntVariable* levelsPlayed = nullptr;
    Korvane::ObjectVariable* currentLevelObject = nullptr;
    Korvane::BoolVariable* isGamePlayStarted = nullptr;
    Korvane::IntVariable* playerPosition = nullptr;
    Korvane::BoolVariable* racersLevel = nullptr;  // no racer ahead of another: the place label reads "TIE"
    Korvane::IntVariable* numberOfReachEndPlayers = nullptr;
    Korvane::ObjectChannel* playerHitTarget = nullptr;
    Korvane::FloatVariable* enemyTimeInTrap = nullptr;
    Korvane::VoidChannel* showEnemyTrapUi = nullptr;
    Korvane::VoidChannel* hideEnemyTrapUi = nullptr;
    Korvane::FloatVariable* injuryOpacity = nullptr;
    Korvane::TemplateList* levelSet = nullptr;
    Korvane::IntList* skippableLevels = nullptr;
    LevelData* levelData = nullptr;
};

struct GameSceneOptions {
    bool analytics = false;
    // When set, the scene plays these levels (in this order) instead of reading the shipped level list.
    const std::vector<LevelFile>* levels = nullptr;
    // When set, the scene is tuned with these values instead of the shipped tuning file's (GameTuning).
    const Tuning* tuning = nullptr;
    // The place in the level list to start on in place of the stored progress; -1 starts where the player is.
    int startLevel = -1;
    // When set, the build marks its two steps on it: "scene" (interface, race, cameras, scenery) and "levels"
    // (the level files read and made into templates, the progress read, the first level asked for).
    engine::StartupTimeline* startup = nullptr;
    // What covers level changes; by default the shader fade when the renderer draws it.
    LevelChangeFade levelChangeFade = LevelChangeFade::ByRenderer;
};

class GameScene {
public:
    // Builds the scene in the engine's active scene; the first level request goes out before the first frame.
    GameScene(engine::Engine& engine, const GameSceneOptions& options);
    // Takes the scene's objects down first: they refer to the assets this object owns.
    ~GameScene();

    GameAssets& assets() { return *assets_; }
    // The tuning the scene was built with, and the record each level's racers are made from when the level is built.
    // A running game may change both (the development overlay's tuning panel): racers of the next level load get the
    // new values; the components already built keep theirs unless told.
    Tuning& tuning() { return tuning_; }
    RacerAssets& racerAssets() { return *racerAssets_; }
    const LevelCatalog& catalog() const { return catalog_; }
    // False when no listed level loaded: there is nothing to play.
    bool hasPlayableLevel() const { return !catalog_.templates.empty(); }
    engine::GameObject* currentLevel() const;

    Korvane::LevelManager::LevelManagerDebugger* flow = nullptr;
    Korvane::LevelManager::LevelSaveManager* store = nullptr;
    Korvane::LevelManager::LevelLoaderAsync* loader = nullptr;
    GameManager* gameManager = nullptr;
    GameInterface* interface() const { return interface_.get(); }
    RaceRules* race = nullptr;
    PositioningUi* placeLabel = nullptr;
    GameCamera camera;
    // The developer's trajectory drawings (SetShown switches them); null in a release build.
    TrajectoryDrawings* drawings = nullptr;

private:
    void MakeAssets();
    void BuildFlow(engine::Engine& engine);
    void WireLevelLoaded();

    void BuildInterface(engine::Engine& engine, LevelChangeFade fade);
    void BuildRace(engine::Engine& engine);
    void LoadLevels(const std::vector<LevelFile>* levels);

    engine::Engine& engine_;
    Tuning tuning_;  // read once, before anything is built
    std::unique_ptr<GameAssets> assets_;
    std::unique_ptr<GameInterface> interface_;
    std::unique_ptr<RacerAssets> racerAssets_;
    LevelCatalog catalog_;
};
