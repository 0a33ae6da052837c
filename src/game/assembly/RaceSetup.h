#pragma once
// Puts the race rules into the game scene and the racers into each level.
//
//   RaceRules* rules = AddRaceRules(scene, racerAssets);    // once: standings, the thrown trap, the break effect
//   engine::Prefab level = MakeRaceLevel(MakeLevelPrefab(file, levelData, &rules->breakEffect), racerAssets);
//   // on the level-loaded moment, after the level's TilesHandler: rules->gamePlay->OnLevelLoad();
//
// A race level builds the level as before, then places the racers on the level's start spots (the
// player on "PlayerStart", one opponent per "OpponentStart i"), as children of the level so that they go with it.
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Prefab.h"
#include "game/assembly/RacerAssets.h"

class GamePlayManager;
namespace engine {
class GameObject;
class Scene;
}  // namespace engine

// Owns the templates the rules throw; lives on the scene-wide "RaceRules" object beside the GamePlayManager.
class RaceRules : public engine::Component {
public:
    engine::Prefab trap;
    engine::Prefab breakEffect;
    GamePlayManager* gamePlay = nullptr;
};

// The scene-wide rules object, wired: a target hit throws a trap, the hub's level win sets first place, the end
// of the level (won or lost) stops gameplay. The level-loaded call is left to the caller, which orders it.
RaceRules* AddRaceRules(engine::Scene& scene, const RacerAssets& assets);

// The thrown trap: TrapManager with its Animator over two jaws; it removes itself at the next level load.
engine::Prefab MakeTrapPrefab(Korvane::VoidChannel* onLevelLoaded);
// A short burst of particles, made where a target breaks.
engine::Prefab MakeBreakEffectPrefab();

// Makes the level's racers on its start spots; returns them, the player first.
std::vector<engine::GameObject*> PlaceRacers(engine::GameObject& levelRoot, const RacerAssets& assets);

// The level template with its racers added.
engine::Prefab MakeRaceLevel(engine::Prefab level, const RacerAssets& assets);
// The same with the racers' record asked for each time the level is built.
engine::Prefab MakeRaceLevel(engine::Prefab level, std::function<RacerAssets()> assets);
