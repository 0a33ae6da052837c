/*
 * Sets up an engine with one scene and the race rules, and drives them tick by tick from a test.
 * The constructor points the assets at the fixture's own variables and channels, then adds the
 * rules; a test calls Load to put a level with its racers in the scene, and Run to let time pass.
 * The rules, variables and channels live as long as the fixture while Load replaces the level, so
 * values set during one level are still there in the next unless the test resets them. Tests act
 * by queuing input, raising channels or moving ragdolls, and read the results from the counted
 * channels and shared variables.
 */
#pragma once
// A race scene for the ragdoll racers: the shared assets they are wired to, the scene-wide rules, and levels
// built from level texts or the shipped files.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string_view>

#include "common/channels/EventChannel.h"
#include "common/channels/SharedVariable.h"
#include "engine/core/Engine.h"
#include "engine/input/ScriptedInput.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/random/Random.h"
#include "game/assembly/RaceSetup.h"
#include "game/assembly/Racer.h"
#include "game/assembly/RacerChannels.h"
#include "game/level/LevelBuilder.h"
#include "game/level/LevelFile.h"
#include "subsystems/aiming/Projectile.h"
#include "subsystems/race/board/LevelData.h"
#include "subsystems/race/board/TilesHandler.h"
#include "subsystems/race/rules/GamePlayManager.h"
#include "support/CountedChannel.h"
#include "support/Live.h"

namespace race_test {

using engine::GameObject;
using engine::Vector3;

using test_support::Live;

using test_support::CountedChannel;

class RaceFixture : public ::testing::Test {
protected:
    // Members are initialised in the order they are declared, so the engine must stay above the
    // scene and the physics world, which are references taken from it.
    engine::Engine engine;
    engine::Scene& scene = engine.activeScene();
    engine::PhysicsWorld& world = engine::PhysicsWorld::Of(scene);
    engine::ScriptedInput input;
    LevelData levelData{"LevelData"};
    Korvane::BoolVariable isGamePlayStarted{false};
    Korvane::IntVariable arrivals{0};
    Korvane::IntVariable playerPosition{0};
    Korvane::FloatVariable enemyTimeInTrap{2.0f};
    Korvane::ObjectChannel playerHitTarget;
    CountedChannel onLevelLoaded, levelWin, levelLose, OnLevelWin, OnLevelFail, hideTutorial, showTrapUi, hideTrapUi;
    RacerAssets assets;
    RaceRules* rules = nullptr;
    GameObject* level = nullptr;

    RaceFixture() {
        input.Install();
        // A fixed seed makes the random draws the same in each run of a test.
        engine::Random::InitState(11);
        assets.levelData = &levelData;
        assets.isGamePlayStarted = &isGamePlayStarted;
        assets.numberOfReachEndPlayers = &arrivals;
        assets.playerPosition = &playerPosition;
        assets.playerHitTarget = &playerHitTarget;
        assets.onLevelLoaded = &onLevelLoaded.channel;
        assets.levelWin = &levelWin.channel;
        assets.levelLose = &levelLose.channel;
        assets.OnLevelWin = &OnLevelWin.channel;
        assets.OnLevelFail = &OnLevelFail.channel;
        assets.hideTutorial = &hideTutorial.channel;
        assets.enemyTimeInTrap = &enemyTimeInTrap;
        assets.showEnemyTrapUi = &showTrapUi.channel;
        assets.hideEnemyTrapUi = &hideTrapUi.channel;
        // Comes last because the rules are wired from the assets, whose pointers must be filled in
        // by then.
        rules = AddRaceRules(scene, assets);
    }

    // Builds the level with its racers and runs the level-loaded moment in the game's order.
    void Load(const LevelFile& file) {
        // The old level goes at once, not at the end of a frame, so that lookups by tag cannot
        // find its racers beside the new ones.
        if (level) engine::DestroyImmediate(level);
        level = scene.Instantiate(MakeRaceLevel(MakeLevelPrefab(file, &levelData, &rules->breakEffect), assets));
        // The order matters: the tiles are set up first, then the game play that ranks racers over
        // them, and only then do the channel's listeners hear that the level is loaded.
        Live(level->GetComponentInChildren<TilesHandler>()).OnLevelLoad();
        rules->gamePlay->OnLevelLoad();
        onLevelLoaded.channel.Raise();
    }
    void Load(std::string_view text) {
        LevelLoadResult result = ParseLevelFile(text, "fixture.json");
        // A failed ASSERT returns from this overload, so no level is built from a text with errors
        // and a former level stays in place.
        ASSERT_TRUE(result.ok()) << ::testing::PrintToString(result.errors);
        Load(*result.level);
    }

    // These look the racer up by tag at each call, so a pointer kept from before another Load is
    // stale. On a level with several opponents, Opponent() gives just one of them.
    GameObject* Player() const { return scene.FindWithTag("Player"); }
    GameObject* Opponent() const { return scene.FindWithTag("Enemy"); }
    static RacerChannels& Channels(GameObject* racer) { return Live(Live(racer).GetComponent<RacerChannels>()); }
    static engine::Transform& Ragdoll(GameObject* racer) {
        return Live(Live(racer).transform()->Find(RacerNames::kRagdoll));
    }
    static engine::Transform& Hips(GameObject* racer) { return Live(Live(racer).transform()->Find(RacerPaths::kHips)); }
    // Leaps as the racer's own end of charge does, with the world launch velocity the probe would publish.
    static void Launch(GameObject* racer, Vector3 velocity) {
        // The velocity is written before endCharge is raised, so that listeners to the launch find
        // the new value and not the last leap's.
        Live(Hips(racer).GetComponent<Projectile>()).initialVelocity.SetValue(velocity);
        Channels(racer).endCharge.Raise();
    }

    void Run(float seconds) {
        // Rounded, not cut off, so that a quotient just under a whole number does not lose a tick:
        // 0.3 s is 15 ticks and 0.04 s is 2. Times under 0.01 s run no tick at all.
        for (int i = 0; i < static_cast<int>(std::lround(seconds / 0.02f)); ++i) engine.Tick(0.02f);
    }
};

}  // namespace race_test
