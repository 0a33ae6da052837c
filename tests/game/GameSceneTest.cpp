// The wired game scene on the shipped levels: start-up loads the stored level, a won level moves on (stored at the
// win, loaded at "next"), and a chosen start level.
#include <gtest/gtest.h>

#include <filesystem>

#include "GameSceneFixture.h"
#include "engine/app/HeadlessApp.h"
#include "engine/core/Engine.h"
#include "engine/settings/Settings.h"
#include "engine/vcam/CameraBrain.h"
#include "engine/vcam/VirtualCamera.h"
#include "game/GameScene.h"
#include "subsystems/aiming/AimingAI.h"
#include "subsystems/feedback/FXManager.h"
#include "subsystems/race/rules/PlayerManager.h"
#include "subsystems/race/rules/TapHandler.h"


namespace {

// Each test builds a GameScene on a HeadlessApp, drives it by running frames and by raising events
// on its assets, and then checks the current level, the stored settings and the values in the
// assets. The fixture installs the settings before the body runs, so stored progress has to be
// written before the scene is built. Frames must run before the level is looked at, because it is
// not built in the constructor. The app is declared ahead of the scene so that the scene, which
// uses its engine, is destroyed first.
class GameSceneTest : public GameSceneFixture {};

}  // namespace

TEST_F(GameSceneTest, TheShippedLevelsLoadAndTheFirstLevelStarts) {
    engine::HeadlessApp app;
    GameScene game(app.engine(), {});
    // The message is evaluated only when the check fails, so front() is never called on an empty
    // list.
    EXPECT_TRUE(game.catalog().errors.empty()) << game.catalog().errors.front();
    EXPECT_GE(game.catalog().templates.size(), 12u);
    int starts = 0;
    // Added before the first frame runs, so that the start of the first level is counted too.
    game.assets().OnGameplayStart->AddListener([&] { ++starts; });
    app.RunFrames(60);  // a fade covers the screen before the first level is built
    ASSERT_NE(game.currentLevel(), nullptr);
    EXPECT_EQ(game.currentLevel()->name, game.catalog().files[0].name);
    EXPECT_EQ(starts, 1);
    // The default of -1 tells a stored 0 from a key that was never written.
    EXPECT_EQ(engine::Settings::Get().GetInt("LevelIndex", -1), 0);
    EXPECT_EQ(game.assets().levelsPlayed->Value(), 1);
}

TEST_F(GameSceneTest, RetryReloadsTheSameLevelAndClearsTheStartedFlag) {
    engine::HeadlessApp app;
    GameScene game(app.engine(), {});
    app.RunFrames(60);
    // Held as a Ref because the object is asked about after the reload, when a raw pointer could
    // not tell that it is gone.
    engine::Ref<engine::GameObject> first(game.currentLevel());
    game.assets().isGamePlayStarted->SetValue(true);
    game.assets().levelLose->Raise();
    game.assets().RequestReloadLevel->Raise();  // the lose panel's "retry" button
    // Checked before another frame runs: the flag has to be cleared within Raise itself.
    EXPECT_FALSE(game.assets().isGamePlayStarted->Value());
    app.RunFrames(60);
    ASSERT_NE(game.currentLevel(), nullptr);
    EXPECT_FALSE(first);  // a fresh copy replaced it
    EXPECT_EQ(game.currentLevel()->name, game.catalog().files[0].name);
    EXPECT_EQ(engine::Settings::Get().GetInt("LevelIndexPlayed", 1), 1);
}

TEST_F(GameSceneTest, AWonLevelMovesOnAndCountsOneMorePlayed) {
    engine::HeadlessApp app;
    GameScene game(app.engine(), {});
    app.RunFrames(60);
    int winScreens = 0;
    game.assets().OnActivateWinScreen->AddListener([&] { ++winScreens; });
    game.assets().levelWin->Raise();
    app.RunFrames(120);
    EXPECT_EQ(winScreens, 1);
    // The win alone takes the index from 0 to 1, before "next" is requested.
    EXPECT_EQ(engine::Settings::Get().GetInt("LevelIndex"), 1) << "kept from the win on, should the game end here";
    EXPECT_EQ(engine::Settings::Get().GetInt("LevelIndexPlayed"), 2);
    EXPECT_EQ(game.currentLevel()->name, game.catalog().files[0].name) << "the won level stays on the screen";
    game.assets().RequestNextLevel->Raise();  // the win panel's "next" button
    app.RunFrames(60);
    ASSERT_NE(game.currentLevel(), nullptr);
    EXPECT_EQ(game.currentLevel()->name, game.catalog().files[1].name);
    // Still 1, not 2: "next" loads the level the win has already stored and does not advance
    // again.
    EXPECT_EQ(engine::Settings::Get().GetInt("LevelIndex"), 1);
    EXPECT_EQ(engine::Settings::Get().GetInt("LevelIndexPlayed"), 2);
}

TEST_F(GameSceneTest, TheRacersRulesAndCameraTakeTheTuningTheSceneIsGiven) {
    // The options hold only a pointer to this, so it is declared first and outlives the scene.
    Tuning tuning;
    tuning.rules.enemyTimeInTrap = 4;
    tuning.rules.tapTime = 3;
    tuning.rules.landing.teleportDelay = 0.9f;
    tuning.aiming.maxZ = 6;
    tuning.camera.blendTime = 2;
    tuning.effects.racer.life = 2;
    engine::HeadlessApp app;
    GameSceneOptions options;
    options.tuning = &tuning;
    GameScene game(app.engine(), options);
    app.RunFrames(60);
    ASSERT_NE(game.currentLevel(), nullptr);
    EXPECT_EQ(game.assets().enemyTimeInTrap->Value(), 4);
    EXPECT_EQ(game.camera.brain->defaultBlend, 2);
    std::vector<PlayerManager*> racers;
    game.currentLevel()->GetComponentsInChildren(racers);
    ASSERT_GE(racers.size(), 2u);
    for (PlayerManager* racer : racers) {
        EXPECT_EQ(racer->timings.teleportDelay, 0.9f);
        EXPECT_EQ(racer->GetComponent<FXManager>()->delay, 2);
        // A racer may lack this component or the AimingAI below, so each is checked only where it
        // is found.
        if (auto* tap = racer->GetComponent<TapHandler>()) {
            EXPECT_EQ(tap->tapTime, 3);
        }
        if (auto* ai = racer->GetComponent<AimingAI>()) {
            EXPECT_EQ(ai->maxZ, 6);
        }
    }
}

TEST_F(GameSceneTest, AChosenStartLevelPlaysInPlaceOfTheStoredOneAndIsNumberedAsItself) {
    // Stored 2 and chosen 4 differ from each other and from the first level, so the name shows
    // which one was used.
    engine::Settings::Get().SetInt("LevelIndex", 2);
    engine::HeadlessApp app;
    GameSceneOptions options;
    options.startLevel = 4;
    GameScene game(app.engine(), options);
    app.RunFrames(60);
    ASSERT_NE(game.currentLevel(), nullptr);
    EXPECT_EQ(game.currentLevel()->name, game.catalog().files[4].name);
    // The start level counts from 0 and the number shown from 1, so 4 gives 5.
    EXPECT_EQ(game.assets().levelsPlayed->Value(), 5);
}
