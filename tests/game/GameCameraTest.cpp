// The game's camera set-up on a small stand-in level: the wiring from the level-loaded, end-of-level and racer
// channels to the rig; then in the game scene, the view at a level's start, after a turn and at a win.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <memory>

#include "common/channels/EventChannel.h"
#include "engine/app/HeadlessApp.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/input/ScriptedInput.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/settings/Settings.h"
#include "engine/vcam/CameraBrain.h"
#include "engine/vcam/NoiseChannel.h"
#include "engine/vcam/VirtualCamera.h"
#include "game/GameCamera.h"
#include "game/GameScene.h"
#include "game/GameSceneFixture.h"
#include "game/LevelCatalog.h"
#include "game/assembly/Racer.h"
#include "game/assembly/RacerChannels.h"
#include "game/level/LevelFile.h"
#include "subsystems/camera/CameraManager.h"
#include "subsystems/camera/FollowCameraHandler.h"
#include "subsystems/camera/ShakeManager.h"
#include "subsystems/race/rules/PlayerManager.h"
#include "subsystems/race/rules/PlayerSensor.h"
#include "support/Live.h"

using namespace engine;
using test_support::Live;

namespace {

class GameCameraTest : public ::testing::Test {
protected:
    GameCameraTest() : render(RenderSystem::CreateNull()) {
        render->AttachToEngine(engine, [](int& w, int& h) { w = 540, h = 960; });
        rig = BuildGameCamera(scene(), {&onLevelLoaded, &OnLevelWin, &OnLevelFail, &reducedMotion});
    }
    ~GameCameraTest() override { engine.onRender = nullptr; }
    Scene& scene() { return engine.activeScene(); }

    // A level with the two camera points and the player's racer (its hip tagged too, as racers are built).
    void LoadLevel(Vector3 playerAt) {
        if (level) DestroyImmediate(level);
        level = scene().CreateGameObject("Level");
        GameObject* follow = scene().CreateGameObject("PlayerFollow", level->transform());
        follow->SetTag("PlayerFollow");
        follow->transform()->SetPosition(playerAt);
        playerFollow = follow->transform();
        GameObject* win = scene().CreateGameObject("WinCameraFollow", level->transform());
        win->SetTag("WinCameraFollow");
        win->transform()->SetPosition({0, 1, 40});
        GameObject* player = scene().CreateGameObject("Player", level->transform());
        player->SetTag("Player");
        channels = player->AddComponent<RacerChannels>();
        GameObject* ragdoll = scene().CreateGameObject(RacerNames::kRagdoll, player->transform());
        scene().CreateGameObject(RacerNames::kHips, ragdoll->transform())->SetTag("Player");
        onLevelLoaded.Raise();
    }
    void Run(int frames) {
        for (int i = 0; i < frames; ++i) engine.Tick(1 / 30.f);
    }
    float DistanceFromFollowGoal() const {
        return glm::distance(rig.camera->transform()->position(), playerFollow->position() + rig.follow->followOffset);
    }

    Engine engine;
    std::unique_ptr<RenderSystem> render;
    Korvane::VoidChannel onLevelLoaded, OnLevelWin, OnLevelFail;
    Korvane::BoolVariable reducedMotion{false};
    GameCamera rig;
    GameObject* level = nullptr;
    Transform* playerFollow = nullptr;
    RacerChannels* channels = nullptr;
};

}  // namespace

TEST_F(GameCameraTest, ReducedMotionStopsAShakeUnderWayAndLetsNoneStart) {
    CameraShakeData shake;
    shake.Duration = 2;
    shake.amplitudeGain = 1.5f;
    shake.frequencyGain = 2;
    rig.shake->StartShake(&shake);
    Run(2);
    ASSERT_FLOAT_EQ(rig.noise->amplitudeGain, 1.5f);
    reducedMotion.SetValue(true);
    EXPECT_EQ(rig.noise->amplitudeGain, 0) << "stopped as the switch turns, not when the shake would end";
    EXPECT_EQ(rig.noise->frequencyGain, 0);
    rig.shake->StartShake(&shake);
    Run(2);
    EXPECT_EQ(rig.noise->amplitudeGain, 0);

    reducedMotion.SetValue(false);
    shake.delay = 0.2f;
    rig.shake->StartShake(&shake);
    reducedMotion.SetValue(true);  // while the shake waits out its delay
    Run(12);
    EXPECT_EQ(rig.noise->amplitudeGain, 0);
    reducedMotion.SetValue(false);
    rig.shake->StartShake(&shake);
    Run(12);
    EXPECT_FLOAT_EQ(rig.noise->amplitudeGain, 1.5f) << "with the switch off again, shakes run";
}

TEST_F(GameCameraTest, TheMainCameraIsTaggedAndFitsTheScreenItIsBuiltOn) {
    EXPECT_EQ(Camera::main(), rig.camera);
    EXPECT_NEAR(rig.camera->fieldOfView, 60, 1e-3f);  // 540 x 960 is the reference shape

    // On a taller phone the view opens up so the track's width still fits.
    GameObject* old = rig.camera->gameObject();
    old->SetTag("Untagged");
    old->SetActive(false);
    ScriptedInput input;
    input.Install();
    input.SetScreenSize({600, 1200});
    engine.Tick(1 / 30.f);
    GameCamera tall = BuildGameCamera(scene(), {&onLevelLoaded, &OnLevelWin, &OnLevelFail});
    EXPECT_NEAR(tall.camera->fieldOfView, 66.009f, 1e-2f);
    Input::SetBackend(nullptr);
}

TEST_F(GameCameraTest, AfterALevelLoadTheViewSettlesBehindThePlayersFollowPoint) {
    LoadLevel({0, 0, 5});
    Run(60);
    EXPECT_EQ(rig.brain->activeVirtualCamera(), rig.follow);
    EXPECT_LT(DistanceFromFollowGoal(), 0.01f);
}

TEST_F(GameCameraTest, EitherEndOfTheLevelHandsTheViewToTheEndCamera) {
    for (Korvane::VoidChannel* end : {&OnLevelWin, &OnLevelFail}) {
        LoadLevel({0, 0, 5});
        Run(10);
        end->Raise();
        Run(60);
        EXPECT_EQ(rig.brain->activeVirtualCamera(), rig.gameEnd);
        const Vector3 goal = Vector3(0, 1, 40) + rig.gameEnd->followOffset;
        EXPECT_LT(glm::distance(rig.camera->transform()->position(), goal), 0.01f);
    }
}

TEST_F(GameCameraTest, ThePlayersChargeStartsAndStopsTheAimFollowing) {
    LoadLevel({0, 0, 5});
    channels->startCharge.Raise();
    EXPECT_TRUE(rig.aim->startFollowAim);
    channels->endCharge.Raise();
    EXPECT_FALSE(rig.aim->startFollowAim);
    channels->startCharge.Raise();
    channels->cancelCharge.Raise();
    EXPECT_FALSE(rig.aim->startFollowAim);
}

TEST_F(GameCameraTest, ThePlayersFallDetachesTheCameraAndTheNextLevelReattachesIt) {
    LoadLevel({0, 0, 5});
    Run(30);
    channels->failDown.Raise();
    const Vector3 stopped = rig.camera->transform()->position();
    for (int i = 0; i < 20; ++i) {
        playerFollow->SetPosition(playerFollow->position() + Vector3(0, -0.5f, 0));
        engine.Tick(1 / 30.f);
    }
    EXPECT_LT(glm::distance(rig.camera->transform()->position(), stopped), 1e-4f);

    // The next level's racer has its own channels; the camera answers those, once each.
    LoadLevel({0, 0, 0});
    Run(60);
    EXPECT_LT(DistanceFromFollowGoal(), 0.01f);
    channels->failDown.Raise();
    EXPECT_EQ(channels->failDown.ListenerCount(), 1);
    onLevelLoaded.Raise();
    EXPECT_EQ(channels->failDown.ListenerCount(), 1) << "a second load of the same racer does not hook it twice";
    EXPECT_FALSE(rig.follow->follow.Get() == nullptr) << "the load attached the follow camera again";
}

TEST_F(GameCameraTest, AimingToTheSideSwingsTheFollowCameraRoundThePlayerAndStoppingBringsItBack) {
    LoadLevel({0, 0, 5});
    Run(30);
    channels->startCharge.Raise();
    Transform* setUp = rig.aim->transform();
    rig.aim->aimTransform->SetPosition(setUp->position() + Vector3(10, 0, 0));  // a quarter turn to the right
    Run(60);
    const Vector3 swung = playerFollow->position() + Vector3(-8, 8, 0);
    EXPECT_LT(glm::distance(rig.camera->transform()->position(), swung), 0.01f);

    channels->endCharge.Raise();
    Run(60);
    EXPECT_LT(DistanceFromFollowGoal(), 0.01f);
}

TEST_F(GameCameraTest, TheFollowCameraTracksThePlayersHipWhereverItGoes) {
    LoadLevel({0, 0, 5});
    Transform* hip = channels->transform()->Find(RacerPaths::kHips);
    hip->SetPosition({0, 0.5f, 3});
    onLevelLoaded.Raise();  // the follow point keeps the offset it has from the hip at load: (0, -0.5, 2)
    Run(30);
    for (int i = 0; i < 90; ++i) {
        hip->SetPosition(hip->position() + Vector3(0.05f, 0, 0.2f));
        engine.Tick(1 / 30.f);
    }
    Run(60);
    EXPECT_LT(glm::distance(playerFollow->position(), hip->position() + Vector3(0, -0.5f, 2)), 1e-4f);
    EXPECT_LT(DistanceFromFollowGoal(), 0.01f);
}

TEST(GameCameraSettings, TheFollowPointCanBeLeftWhereTheLevelPutIt) {
    Engine engine;
    Korvane::VoidChannel loaded;
    GameCameraSettings settings;
    settings.carryFollowPoint = false;
    GameCamera rig = BuildGameCamera(engine.activeScene(), {&loaded, nullptr, nullptr}, settings);
    EXPECT_EQ(rig.carrier, nullptr);
    GameObject* point = engine.activeScene().CreateGameObject("PlayerFollow");
    point->SetTag("PlayerFollow");
    GameObject* player = engine.activeScene().CreateGameObject("Player");
    player->SetTag("Player");
    player->AddComponent<RacerChannels>();
    loaded.Raise();
    player->transform()->SetPosition({5, 0, 5});
    engine.Tick(1 / 30.f);
    EXPECT_EQ(point->transform()->position(), Vector3(0, 0, 0));
}

// The game scene on a headless app at the phone's size, on a data folder of its own.
class GameCameraInTheGameScene : public GameSceneFixture {
protected:
    void SetUp() override {
        GameSceneFixture::SetUp();
        render->AttachToEngine(app.engine(), [](int& w, int& h) { w = 540, h = 960; });
    }
    void TearDown() override {
        game.reset();
        app.engine().onRender = nullptr;
        GameSceneFixture::TearDown();
    }
    GameScene& Start(const std::vector<LevelFile>* levels = nullptr) {
        GameSceneOptions options;
        options.levels = levels;
        game = std::make_unique<GameScene>(app.engine(), options);
        return *game;
    }
    GameObject& PlayersRacer() {
        return *Live(app.engine().activeScene().FindWithTag("Player")).GetComponentInParent<RacerChannels>()->gameObject();
    }

    HeadlessApp app;
    std::unique_ptr<RenderSystem> render = RenderSystem::CreateNull();
    std::unique_ptr<GameScene> game;
};

TEST_F(GameCameraInTheGameScene, TheFirstShippedLevelOpensOnThePlayersRacer) {
    GameScene& game = Start();
    const GameCamera& rig = game.camera;
    EXPECT_EQ(Camera::main(), rig.camera);
    app.RunFrames(120);
    ASSERT_NE(game.currentLevel(), nullptr);
    EXPECT_EQ(rig.brain->activeVirtualCamera(), rig.follow);
    GameObject* player = app.engine().activeScene().FindWithTag("Player");
    ASSERT_NE(player, nullptr);
    // The racer is in front of the camera and in its view.
    const Vector3 seen = rig.camera->WorldToViewportPoint(player->transform()->position());
    EXPECT_GT(seen.z, 0);
    EXPECT_GT(seen.x, 0.2f);
    EXPECT_LT(seen.x, 0.8f);
    EXPECT_GT(seen.y, 0.2f);
    EXPECT_LT(seen.y, 0.8f);
    EXPECT_LT(glm::distance(rig.follow->follow->position(), rig.follow->transform()->position() -
                                                                rig.follow->followOffset), 0.5f);
}

// Level 3 turns right a third of the way along: a racer that comes to rest on the turning piece is turned to the
// new way of the track, and the view turns with it, to look down the rest of the track from behind the racer.
TEST_F(GameCameraInTheGameScene, AfterATurningPieceTheViewLooksDownTheNewWayOfTheTrack) {
    LevelLoadResult file = LoadLevelFile(AssetsFolder() / "levels" / "level-03.json");
    ASSERT_TRUE(file.ok());
    const std::vector<LevelFile> levels{*file.level};
    GameScene& game = Start(&levels);
    app.RunFrames(120);
    Scene& scene = app.engine().activeScene();
    GameObject& player = PlayersRacer();
    auto& rules = Live(player.GetComponent<PlayerManager>());
    Transform& body = Live(rules.body);
    auto along = [&] {
        const Vector3 f = game.camera.camera->transform()->forward();
        return glm::normalize(Vector3(f.x, 0, f.z));
    };
    EXPECT_GT(along().z, 0.99f) << "the track starts along +z";

    // The racer comes to rest on the turning piece.
    const Transform& turn = *Live(scene.FindWithTag("Turn")).transform();
    body.SetPosition(turn.position() + Vector3(0, 0.4f, 1.5f));
    rules.PlayerStopped();
    app.RunFrames(180);
    EXPECT_GT(along().x, 0.99f) << "the view has turned right with the track";
    const Vector3 racer = Live(player.transform()->Find(RacerPaths::kHips)).position();
    const Vector3 seen = game.camera.camera->WorldToViewportPoint(racer);
    EXPECT_GT(seen.z, 0);
    EXPECT_NEAR(seen.x, 0.5f, 0.2f) << "the racer is in the middle of the view, seen from behind";
    EXPECT_LT(game.camera.camera->transform()->position().x, racer.x - 4) << "the camera stands behind it";
}

// A won level: the winner's rig jumps on to its spot by the chair; the end camera looks at it from beyond the finish,
// facing back down the track, with the winner in the upper part of the view (the end panel takes the middle).
TEST_F(GameCameraInTheGameScene, AWonLevelShowsTheWinnerOnItsSpotFromBeyondTheFinish) {
    GameScene& game = Start();
    app.RunFrames(60);
    app.input().QueueTap({270, 400}, 2);  // the first touch starts the race
    app.RunFrames(10);
    Scene& scene = app.engine().activeScene();
    GameObject& player = PlayersRacer();
    auto& sensor = Live(Live(player.transform()->Find(RacerNames::kRagdoll)).gameObject()->GetComponent<PlayerSensor>());
    sensor.OnEnterVolume(Live(Live(scene.FindWithTag("EndTrack")).GetComponent<Collider>()));
    app.RunFrames(150);

    const Camera& camera = *game.camera.camera;
    EXPECT_EQ(game.camera.brain->activeVirtualCamera(), game.camera.gameEnd);
    const Transform& winner = Live(player.transform()->Find(std::string(RacerNames::kRig) + "/" + RacerNames::kHips));
    const Vector3 spot = Live(scene.FindWithTag("ChairPoint")).transform()->position();
    EXPECT_LT(glm::distance(Vector3(winner.position().x, 0, winner.position().z), Vector3(spot.x, 0, spot.z)), 0.2f)
        << "the winner is on its spot";
    const Vector3 seen = camera.WorldToViewportPoint(winner.position());
    EXPECT_GT(seen.z, 0);
    EXPECT_GT(seen.x, 0.2f);
    EXPECT_LT(seen.x, 0.8f);
    EXPECT_GT(seen.y, 0.65f) << "in the upper part of the view";
    EXPECT_LT(seen.y, 0.95f);
    const Vector3 down = camera.transform()->forward();
    EXPECT_LT(down.z, -0.5f) << "looking back down the track, at the winner's front";
}
