/*
 * Builds the scene-wide rules object and wraps a level template so that building it also spawns
 * the racers. The prefabs are deferred: each holds a build function that runs later on a new root,
 * so the channels it captured as raw pointers must still exist then. AddRaceRules keeps the trap
 * and break templates in RaceRules, gives GamePlayManager a pointer to the trap template and
 * subscribes it to the shared channels. MakeRaceLevel runs the level's own build before
 * PlaceRacers, which looks for the start spots under the finished root.
 */
#include "game/assembly/RaceSetup.h"

#include <string>

#include "engine/anim/Animator.h"
#include "engine/anim/clips/HumanoidBones.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFactory.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/ShaderNames.h"
#include "game/assembly/AnimationControllers.h"
#include "game/assembly/Racer.h"
#include "game/level/LevelBuilder.h"
#include "subsystems/race/rules/GamePlayManager.h"
#include "subsystems/race/rules/TrapManager.h"

namespace {
using engine::GameObject;
using engine::Vector3;

constexpr float kJawHeight = 0.35f;  // m
constexpr float kBurstCount = 24;    // particles of a target's break

GameObject* Child(GameObject& parent, const std::string& name, Vector3 localPosition = {0, 0, 0}) {
    GameObject* go = parent.scene().CreateGameObject(name, parent.transform());
    go->transform()->SetLocalPosition(localPosition);
    return go;
}

std::shared_ptr<engine::Material> Lit(const char* name, engine::Color color) {
    auto m = std::make_shared<engine::Material>(engine::Shaders::kLit, name);
    m->SetColorMain(color);
    return m;
}

// The end colour is the start colour with zero alpha, so the particles fade out without changing
// hue. Each call makes its own material, unlike the jaws, whose mesh and material are shared by
// the traps of one template.
void MakeBurst(engine::ParticleSystem& fx, engine::Color color) {
    fx.main.duration = 0.5f;
    fx.main.startLifetime = 0.5f;
    fx.main.startColor = color;
    fx.main.endColor = color.WithAlpha(0);
    fx.emission.bursts = {engine::ParticleBurst{0, kBurstCount}};
    fx.SetSharedMaterial(std::make_shared<engine::Material>(engine::Shaders::kParticle, "Burst"));
}
}  // namespace

engine::Prefab MakeTrapPrefab(Korvane::VoidChannel* onLevelLoaded) {
    auto controller = MakeTrapController();
    auto jaw = engine::Meshes::Box({0.5f, kJawHeight, 0.08f});
    auto metal = Lit("Trap", {0.55f, 0.55f, 0.6f, 1});
    // The copy capture keeps the controller, mesh and material alive as long as the template, but
    // copies only the address of the channel.
    return engine::Prefab{"Trap", [=](GameObject& root) {
                              for (const char* side : {engine::bones::kLeftJaw, engine::bones::kRightJaw}) {
                                  GameObject* bone = Child(root, side);
                                  // Raised by half the box height, 0.35 * 0.5 = 0.175 m, so that a
                                  // box centred on its origin has its lower edge at the bone and
                                  // swings about that edge.
                                  GameObject* visual = Child(*bone, "Visual", {0, kJawHeight * 0.5f, 0});
                                  auto* r = visual->AddComponent<engine::MeshRenderer>();
                                  r->mesh = jaw;
                                  r->SetSharedMaterial(metal);
                              }
                              auto* animator = root.AddComponent<engine::Animator>();
                              animator->SetController(controller);
                              GameObject* sparks = Child(root, "Fx", {0, kJawHeight, 0});
                              auto* fx = sparks->AddComponent<engine::ParticleSystem>();
                              // The sparks must not play when the trap appears; TrapManager
                              // receives the system below. The break effect leaves this setting
                              // alone.
                              fx->main.playOnAwake = false;
                              MakeBurst(*fx, {0.9f, 0.9f, 0.9f, 1});
                              auto* trap = root.AddComponent<TrapManager>();
                              trap->animator = animator;
                              trap->fx = fx;
                              if (onLevelLoaded) onLevelLoaded->AddListener(trap, &TrapManager::OnLevelLoad);
                          }};
}

engine::Prefab MakeBreakEffectPrefab() {
    return engine::Prefab{"TargetBreak", [](GameObject& root) {
                              MakeBurst(*root.AddComponent<engine::ParticleSystem>(), {0.9f, 0.25f, 0.3f, 1});
                          }};
}

RaceRules* AddRaceRules(engine::Scene& scene, const RacerAssets& a) {
    GameObject* go = scene.CreateGameObject("RaceRules");
    auto* rules = go->AddComponent<RaceRules>();
    rules->trap = MakeTrapPrefab(a.onLevelLoaded);
    rules->breakEffect = MakeBreakEffectPrefab();

    auto* gamePlay = go->AddComponent<GamePlayManager>();
    gamePlay->levelData = a.levelData;
    // Points into the RaceRules component, so the template there is the one that is thrown and
    // must live as long as this manager; both sit on the same object.
    gamePlay->trap = &rules->trap;
    gamePlay->gamePlayStarted = a.isGamePlayStarted;
    gamePlay->hideTutorial = a.hideTutorial;
    gamePlay->numberOfReachEndPlayers = a.numberOfReachEndPlayers;
    gamePlay->playerPosition = a.playerPosition;
    gamePlay->racersLevel = a.racersLevel;
    rules->gamePlay = gamePlay;

    if (a.playerHitTarget) a.playerHitTarget->AddListener(gamePlay, &GamePlayManager::OnPlayerHitTarget);
    // A win subscribes two answers, OnWin before OnGameFinished, while a failure only finishes the
    // game.
    if (a.OnLevelWin) {
        a.OnLevelWin->AddListener(gamePlay, &GamePlayManager::OnWin);
        a.OnLevelWin->AddListener(gamePlay, &GamePlayManager::OnGameFinished);
    }
    if (a.OnLevelFail) a.OnLevelFail->AddListener(gamePlay, &GamePlayManager::OnGameFinished);
    return rules;
}

// Without a racers node the result is empty. Without a player start only opponents are placed, and
// the first entry is then an opponent.
std::vector<GameObject*> PlaceRacers(GameObject& levelRoot, const RacerAssets& assets) {
    std::vector<GameObject*> racers;
    engine::Transform* spots = levelRoot.transform()->Find(LevelNames::kRacers);
    if (!spots) return racers;
    engine::Scene& scene = levelRoot.scene();
    // The trailing space is part of the match: a child qualifies only if its name begins with the
    // start name followed by a space.
    const std::string opponentPrefix = std::string(LevelNames::kOpponentStart) + " ";
    // A racer's root stands at its soles: on its spot.
    if (engine::Transform* start = spots->Find(LevelNames::kPlayerStart))
        racers.push_back(scene.Instantiate(MakeRacer(assets, true, RacerColour(true, 0)), start->position(),
                                           start->rotation(), levelRoot.transform()));
    int opponents = 0;
    // The colour index counts matching spots in child order and ignores the number in the name: if
    // "OpponentStart 2" comes before "OpponentStart 1", it gets index 0. Racers are parented to
    // the level root, not to the spots node, so this child list does not grow while it is walked.
    for (engine::Transform* spot : spots->children())
        if (spot->gameObject()->name.rfind(opponentPrefix, 0) == 0)
            racers.push_back(scene.Instantiate(MakeRacer(assets, false, RacerColour(false, opponents++)),
                                               spot->position(), spot->rotation(), levelRoot.transform()));
    return racers;
}

engine::Prefab MakeRaceLevel(engine::Prefab level, const RacerAssets& assets) {
    // The record is copied now, so later changes to the caller's record do not reach the level,
    // though the objects its pointers name are still shared.
    return MakeRaceLevel(std::move(level), [assets] { return assets; });
}

engine::Prefab MakeRaceLevel(engine::Prefab level, std::function<RacerAssets()> assets) {
    return engine::Prefab{level.name, [level, assets = std::move(assets)](GameObject& root) {
                              // A template without a build function is accepted; racers are then
                              // placed only if the root already has start spots.
                              if (level.build) level.build(root);
                              PlaceRacers(root, assets());
                          }};
}
