/*
 * Builds the scenery around a level once and refits it at each level load. BuildGameEnvironment
 * creates a root with two children, the tower spawner and the motes' particle system, and keeps
 * the die and tower templates in the component it returns. The tower template points at the die
 * template and the spawner points at the tower template, so that component has to outlive their
 * use. After that the level-loaded channel drives the work: OnLevelLoad spawns the towers, moves
 * the motes over the measured level and resizes them.
 */
#include "game/GameEnvironment.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFactory.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/ShaderNames.h"
#include "subsystems/environment/BackgroundSpawner.h"
#include "subsystems/environment/DiceTowerController.h"
#include "subsystems/environment/EnvironmentParticleAdapter.h"
#include "subsystems/environment/LevelBounds.h"

namespace {

using engine::GameObject;

// The motes' starting rectangle; the adapter scales the count from it to the level's area.
constexpr float kMoteRectangle = 10;

// One burst per cycle carries the whole density: 0.08 motes per square unit over the 10 by 10
// starting rectangle gives 8. Motes live 1.5 cycles, 6 s for a 4 s cycle, so a burst is still
// fading when the next one starts and the air does not empty in between.
void MakeMotes(engine::ParticleSystem& motes, const GameEnvironmentSettings& settings) {
    motes.main.loop = true;
    motes.main.playOnAwake = false;  // the adapter plays it once it is fitted
    motes.main.duration = settings.motesCycle;
    motes.main.startLifetime = settings.motesCycle * 1.5f;
    motes.main.startSpeed = settings.moteSpeed;
    motes.main.startSize = settings.moteSize;
    motes.main.startColor = {1.0f, 0.95f, 0.8f, 0.7f};
    // The start colour with zero alpha, so a mote fades out instead of vanishing at the end of its
    // life.
    motes.main.endColor = {1.0f, 0.95f, 0.8f, 0.0f};
    motes.main.maxParticles = 6000;
    motes.shape.shapeType = engine::ParticleShapeType::Rectangle;
    motes.shape.scale = {kMoteRectangle, kMoteRectangle, 1};
    motes.emission.bursts = {engine::ParticleBurst{0, settings.moteDensity * kMoteRectangle * kMoteRectangle}};
    motes.SetSharedMaterial(std::make_shared<engine::Material>(engine::Shaders::kParticle, "Motes"));
}

}  // namespace

void GameEnvironment::OnLevelLoad() {
    if (background) background->Spawn();
    if (!particles) return;
    // The motes' object lies flat, so its rectangle's offset along its own axes cannot reach world z; standing it
    // over the area's centre leaves the adapter a zero offset to write and keeps the rectangle on the level.
    const engine::Bounds area = environment::MeasureLevelBounds(particles->Margin);
    // The move comes before Resize, which would otherwise fit the rectangle from where the last
    // level left the object.
    particles->transform()->SetPosition(area.center + engine::Vector3(0, moteHeight, 0));
    particles->Resize();
}

GameEnvironment* BuildGameEnvironment(engine::Scene& scene, const GameEnvironmentAssets& assets,
                                      const GameEnvironmentSettings& settings) {
    GameObject* root = scene.CreateGameObject("Environment");
    root->SetTag(environment::kIgnoreBoundsTag);
    auto* environment = root->AddComponent<GameEnvironment>();
    environment->moteHeight = settings.moteHeight;

    environment->diceMaterial_ = std::make_shared<engine::Material>(engine::Shaders::kLit, "Dice");
    environment->diceMaterial_->SetColorMain({0.96f, 0.94f, 0.9f, 1});
    auto dieMesh = engine::Meshes::Dice(settings.dieSize);
    // The mesh is captured by value, because the template is used long after this function's local
    // is gone.
    environment->die_ = std::make_unique<engine::Prefab>(engine::Prefab{"Die", [dieMesh](GameObject& die) {
        die.SetTag(environment::kIgnoreBoundsTag);  // the dressing never widens the area it is fitted to
        die.AddComponent<engine::MeshRenderer>()->mesh = dieMesh;
    }});
    // A raw pointer to the prefab die_ owns: it holds while the component lives, and tower_,
    // declared after die_, is destroyed first.
    const engine::Prefab* die = environment->die_.get();
    std::shared_ptr<engine::Material> material = environment->diceMaterial_;
    const int dices = settings.dicePerTower;
    environment->tower_ = std::make_unique<engine::Prefab>(
        engine::Prefab{"DiceTower", [die, material, dices](GameObject& tower) {
                           tower.SetTag(environment::kIgnoreBoundsTag);
                           tower.AddComponent<engine::BoxCollider>()->SetSize({2, 1, 2});
                           auto* controller = tower.AddComponent<DiceTowerController>();
                           controller->DiceTemplate = die;
                           controller->Material = material;
                           controller->Dices = dices;
                       }});

    GameObject* background = scene.CreateGameObject("Background Towers", root->transform());
    background->SetTag(environment::kIgnoreBoundsTag);
    environment->background = background->AddComponent<BackgroundSpawner>();
    environment->background->DiceTowerTemplate = environment->tower_.get();
    environment->background->Margin = settings.towerMargin;
    environment->background->Density = settings.towerDensity;
    environment->background->Height = settings.towerHeight;
    environment->background->MaxTowers = settings.maxTowers;

    GameObject* motes = scene.CreateGameObject("Environment Particles", root->transform());
    motes->SetTag(environment::kIgnoreBoundsTag);
    // Lying flat, the rectangle's normal (its local back) points up: the motes rise.
    motes->transform()->SetRotation(engine::LookRotation({0, -1, 0}, {0, 0, 1}));
    auto* system = motes->AddComponent<engine::ParticleSystem>();
    MakeMotes(*system, settings);
    environment->particles = motes->AddComponent<EnvironmentParticleAdapter>();
    environment->particles->Margin = settings.moteMargin;
    environment->particles->Particles.emplace_back(system);

    // Without this channel the objects exist, but nothing here spawns towers or fits the motes.
    if (assets.onLevelLoaded) assets.onLevelLoaded->AddListener(environment, &GameEnvironment::OnLevelLoad);
    return environment;
}
