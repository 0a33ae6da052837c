#pragma once
// The dressing around each level: dice towers scattered below and around the track, and ambient motes drifting up
// over the level's whole area. Both are fitted again at every level load.
//
//   BuildGameEnvironment(scene, {a.onLevelLoaded});
//
// At each level load the towers of the last level are replaced by a new scatter over the new level's measured area
// (widened by towerMargin), and the motes' emitting rectangle is moved and sized to that area with the same motes
// per square unit. The dice, the motes and the environment's own objects are tagged "IgnoreBounds", so only the
// level itself is measured.
#include <memory>

#include "common/channels/EventChannel.h"
#include "engine/core/Component.h"
#include "engine/core/Prefab.h"

namespace engine {
class Material;
class Scene;
}  // namespace engine
class BackgroundSpawner;
class EnvironmentParticleAdapter;

struct GameEnvironmentAssets {
    Korvane::VoidChannel* onLevelLoaded = nullptr;  // required: the dressing is refitted on each level
};

// How the dressing looks; distances in world units.
struct GameEnvironmentSettings {
    float towerMargin = 25;       // beyond the level on each side in x and z
    float towerDensity = 0.006f;  // towers per square unit of the widened area
    int maxTowers = 1000;         // the most towers one level gets, however large its area
    float towerHeight = -28;      // tower bases below the area's centre: the tallest top stays well under the track
    int dicePerTower = 5;
    float dieSize = 2;            // edge of a die; towers stack dice 2 units apart
    float moteMargin = 10;        // the motes' rectangle beyond the level on each side
    float moteDensity = 0.08f;    // motes per square unit in each cycle
    float motesCycle = 4;         // s
    float moteHeight = -3;        // the rectangle's height relative to the area's centre
    float moteSpeed = 0.8f;       // units per second, up
    float moteSize = 0.35f;
};

// Owns the die and tower templates the spawners point at, and answers the level-loaded channel.
class GameEnvironment : public engine::Component {
public:
    BackgroundSpawner* background = nullptr;
    EnvironmentParticleAdapter* particles = nullptr;
    float moteHeight = -3;

    // Scatters new towers over the loaded level and fits the motes to it.
    void OnLevelLoad();

private:
    friend GameEnvironment* BuildGameEnvironment(engine::Scene&, const GameEnvironmentAssets&,
                                                 const GameEnvironmentSettings&);
    std::shared_ptr<engine::Material> diceMaterial_;
    std::unique_ptr<engine::Prefab> die_;
    std::unique_ptr<engine::Prefab> tower_;
};

GameEnvironment* BuildGameEnvironment(engine::Scene& scene, const GameEnvironmentAssets& assets,
                                      const GameEnvironmentSettings& settings = {});
