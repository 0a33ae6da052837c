#pragma once
// The real game scene, headless on the null back end, playing a shipped level (the one with the most tiles unless
// told otherwise), one fixed
// physics step per frame. The benchmarks drive it frame by frame and hook the physics step of the scene's world:
// `beforePhysics` runs after every FixedUpdate, just before the world steps; `afterPhysics` just after it.
//
//   GameRace race({.racers = 6});
//   race.WaitForLevel();
//   race.Start();                      // the starting tap; the autopilot plays the player's racer
//   while (...) race.Frame();
//
// More racers than the level's four: extra opponent start spots in a second row behind the first, on the start
// ground, 0.8 m back and 0.7 m apart like the first row.
#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

#include "common/channels/EventChannel.h"
#include "common/channels/SharedVariable.h"
#include "engine/app/HeadlessApp.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/random/Random.h"
#include "engine/render/RenderSystem.h"
#include "engine/settings/Settings.h"
#include "game/GameScene.h"
#include "game/LevelCatalog.h"
#include "game/SimulateAutopilot.h"
#include "subsystems/flow/LevelManagerDebugger.h"
#include "subsystems/ui/AccessibilitySwitches.h"

namespace bench {

// The frame time: one fixed step of 0.02 s per frame, so that every frame holds exactly one physics step.
inline constexpr float kFrameSeconds = 0.02f;

// Runs a callback at its place in the scene's list of systems.
class StepHook final : public engine::SceneSystem {
public:
    std::function<void()> onStep;
    void FixedStep(float) override {
        if (onStep) onStep();
    }
};

// The shipped levels and the place in the list of the one raced (`level`, or the one with the most tiles when
// `level` is below 0), given `racers` racers in all.
struct RaceLevels {
    std::vector<LevelFile> files;
    int raced = 0;
};

inline RaceLevels LoadRaceLevels(int racers, int level = -1) {
    RaceLevels out;
    out.files = LoadLevelCatalog(AssetsFolder() / "levels", nullptr).files;
    if (out.files.empty()) return out;
    if (level >= 0) {
        out.raced = std::min(level, static_cast<int>(out.files.size()) - 1);
    } else {
        for (int i = 0; i < static_cast<int>(out.files.size()); ++i)
            if (out.files[static_cast<size_t>(i)].TileCount() > out.files[static_cast<size_t>(out.raced)].TileCount())
                out.raced = i;
    }
    LevelFile& raced = out.files[static_cast<size_t>(out.raced)];
    constexpr float kRowBehind = 0.8f;  // m
    constexpr float kSpacing = 0.7f;    // m, as the shipped first row
    const engine::Vector3 rowStart = raced.player.position - engine::Vector3(kSpacing, 0, kRowBehind);
    for (int extra = 0; static_cast<int>(raced.opponents.size()) + 1 < racers; ++extra) {
        LevelPlacement spot = raced.player;
        spot.position = rowStart + engine::Vector3(kSpacing * static_cast<float>(extra), 0, 0);
        raced.opponents.push_back(spot);
    }
    return out;
}

struct GameRaceOptions {
    int racers = 4;
    int level = -1;  // an index in the shipped list; below 0, the level with the most tiles
    engine::PhysicsSettings physics{};
    uint32_t seed = 9;
    // The player's colour-blind tiles, reduced motion and larger text, all on.
    bool accessibilitySwitches = false;
};

class GameRace {
public:
    explicit GameRace(const GameRaceOptions& options) : levels_(LoadRaceLevels(options.racers, options.level)) {
        // Progress in memory: the player's data is never opened.
        engine::Settings& settings = engine::Settings::Install(engine::Settings());
        if (options.accessibilitySwitches)
            for (const char* key : Korvane::Managers::AccessibilitySwitches::kKeys) settings.SetInt(key, 1);
        engine::Random::InitState(options.seed);
        (void)engine::Log::SetLevelByName("warning");  // the game's own default: information lines cost nothing
        render_->AttachToEngine(app_.engine(), {});
        engine::Scene& scene = app_.engine().activeScene();
        before_ = scene.AddSystem<StepHook>();
        world_ = scene.AddSystem<engine::PhysicsWorld>(options.physics);  // the game's world finds this one
        after_ = scene.AddSystem<StepHook>();
        game_ = std::make_unique<GameScene>(app_.engine(), GameSceneOptions{false, &levels_.files});
        game_->flow->forceLevel = true;
        game_->flow->forceLevelIndex = levels_.raced;
        GameAssets& a = game_->assets();
        a.onLevelLoaded->AddListener([this] {
            if (engine::GameObject* level = game_->currentLevel(); level && !arrived_) {
                arrived_ = true;
                racer_ = engine::Ref<engine::GameObject>(AttachAutopilot(*level, game_->assets().isGamePlayStarted));
            }
        });
        a.isGamePlayStarted->AddListener([this](const bool& started) { racing_ = racing_ || started; });
        a.OnLevelWin->AddListener([this] { ended_ = true; });
        a.OnLevelFail->AddListener([this] { ended_ = true; });
    }
    ~GameRace() {
        game_.reset();
        app_.engine().onRender = nullptr;
        engine::Settings::Uninstall();
    }
    GameRace(const GameRace&) = delete;
    GameRace& operator=(const GameRace&) = delete;

    // Runs frames until the level is in and its racers stand; false if it never came.
    bool WaitForLevel() {
        constexpr int kLoadFrameLimit = 600;
        for (int i = 0; i < kLoadFrameLimit && !arrived_; ++i) Frame();
        return racer_.Get() != nullptr;
    }
    // The first touch starts play, as it does for a person.
    void Start() {
        app_.input().QueueIdleFrames(2);
        app_.input().QueueTap(kAutopilotTapPoint, 1);
    }
    void Frame() {
        FeedInput();
        Step();
    }
    // The two halves of a frame, for a caller that counts the game's own work: the scripted fingers (the taps that
    // free a trapped player), then the game's frame.
    void FeedInput() { TapWhileTrapped(racer_.Get(), app_.input()); }
    void Step() { app_.RunFrames(1, kFrameSeconds); }

    void OnBeforePhysics(std::function<void()> f) { before_->onStep = std::move(f); }
    void OnAfterPhysics(std::function<void()> f) { after_->onStep = std::move(f); }

    engine::Engine& engine() { return app_.engine(); }
    engine::Scene& scene() { return app_.engine().activeScene(); }
    engine::PhysicsWorld& world() { return *world_; }
    GameScene& game() { return *game_; }
    engine::GameObject* level() const { return game_->currentLevel(); }
    const LevelFile& levelFile() const { return levels_.files[static_cast<size_t>(levels_.raced)]; }
    bool arrived() const { return arrived_; }  // the level-loaded moment has passed
    bool racing() const { return racing_ && !ended_; }
    bool ended() const { return ended_; }

private:
    RaceLevels levels_;
    engine::HeadlessApp app_;
    std::unique_ptr<engine::RenderSystem> render_ = engine::RenderSystem::CreateNull();
    StepHook* before_ = nullptr;
    engine::PhysicsWorld* world_ = nullptr;
    StepHook* after_ = nullptr;
    std::unique_ptr<GameScene> game_;
    engine::Ref<engine::GameObject> racer_;  // the player's, played by the autopilot
    bool arrived_ = false;
    bool racing_ = false;
    bool ended_ = false;
};

}  // namespace bench
