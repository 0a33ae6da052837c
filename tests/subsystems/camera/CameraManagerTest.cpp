// The camera manager on a small level: the follow camera tracks the player's follow point, the end camera takes
// over when the game ends, and a fall leaves the view where it was.
#include <gtest/gtest.h>

#include <memory>

#include "subsystems/camera/CameraManager.h"
#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/log/LogCapture.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/vcam/CameraBrain.h"
#include "engine/vcam/VirtualCamera.h"

using namespace engine;

namespace {

// Sends level load, game end and player fall to a CameraManager by hand and watches which virtual
// camera the brain shows and where the view lies. The manager works through the two cameras'
// priorities and targets: loading a level finds the tagged targets and puts the follow camera on
// top, game end swaps the priorities, and a fall drops the follow camera's targets. BuildLevel
// therefore has to run before OnLevelLoad, and ticks are needed before the view reacts.
class CameraManagerTest : public ::testing::Test {
protected:
    CameraManagerTest() : render(RenderSystem::CreateNull()) {
        render->AttachToEngine(engine, [](int& w, int& h) { w = 540, h = 960; });
        GameObject* real = scene().CreateGameObject("Main Camera");
        real->SetTag("MainCamera");
        real->AddComponent<Camera>();
        brain = real->AddComponent<CameraBrain>();
        // Run(1) outlasts this blend, so the tests can check the settled view after it.
        brain->defaultBlend = 0.5f;

        follow = scene().CreateGameObject("Follow Camera")->AddComponent<VirtualCamera>();
        follow->followOffset = {0, 6, -8};
        gameEnd = scene().CreateGameObject("End Camera")->AddComponent<VirtualCamera>();
        gameEnd->followOffset = {0, 2, 4};
        manager = scene().CreateGameObject("Camera Manager")->AddComponent<CameraManager>();
        manager->follow = follow;
        manager->gameEnd = gameEnd;
    }
    // Members are destroyed in reverse order, so the render system goes before the engine; the
    // hook is cleared first so that the engine does not keep it.
    ~CameraManagerTest() override { engine.onRender = nullptr; }
    Scene& scene() { return engine.activeScene(); }

    // The two camera targets a level holds.
    void BuildLevel() {
        level = scene().CreateGameObject("Level");
        GameObject* player = scene().CreateGameObject("PlayerFollow", level->transform());
        player->SetTag("PlayerFollow");
        playerFollow = player->transform();
        GameObject* win = scene().CreateGameObject("WinCameraFollow", level->transform());
        win->SetTag("WinCameraFollow");
        // With the end camera's offset of (0, 2, 4) the settled end view is at (0, 3, 54).
        win->transform()->SetPosition({0, 1, 50});
        winFollow = win->transform();
    }
    void Run(float seconds) {
        // The small slack keeps a rounding error in the summed time from adding a tick: Run(0.5)
        // makes 10 ticks, not 11.
        for (float t = 0; t < seconds - 1e-4f; t += 0.05f) engine.Tick(0.05f);
    }
    Vector3 View() const { return brain->transform()->position(); }

    Engine engine;
    std::unique_ptr<RenderSystem> render;
    CameraBrain* brain = nullptr;
    VirtualCamera* follow = nullptr;
    VirtualCamera* gameEnd = nullptr;
    CameraManager* manager = nullptr;
    GameObject* level = nullptr;
    Transform* playerFollow = nullptr;
    Transform* winFollow = nullptr;
};

}  // namespace

TEST_F(CameraManagerTest, LevelLoadAimsTheFollowCameraAtThePlayerAndArmsTheEndCamera) {
    BuildLevel();
    // Above the follow camera's 1, so the load must actively lower it or the end camera would win.
    gameEnd->priority = 5;
    manager->OnLevelLoad();

    EXPECT_EQ(follow->follow.Get(), playerFollow);
    EXPECT_EQ(follow->lookAt.Get(), playerFollow);
    EXPECT_EQ(manager->playerFall, playerFollow);
    EXPECT_EQ(follow->priority, 1);
    EXPECT_EQ(gameEnd->priority, 0);
    EXPECT_EQ(gameEnd->follow.Get(), winFollow);
    EXPECT_EQ(gameEnd->lookAt.Get(), winFollow);
    engine.Tick(0.05f);
    EXPECT_EQ(brain->activeVirtualCamera(), follow);
}

TEST_F(CameraManagerTest, TheFollowCameraTracksThePlayer) {
    BuildLevel();
    manager->OnLevelLoad();
    for (int i = 0; i < 40; ++i) {
        // Half a unit per tick is 10 units a second, and the view must match on the same tick, so
        // the follow camera may not lag.
        playerFollow->SetPosition({0, 0, 0.5f * static_cast<float>(i)});
        engine.Tick(0.05f);
        EXPECT_NEAR(glm::distance(View(), playerFollow->position() + follow->followOffset), 0, 1e-3f);
        const Vector3 towards = glm::normalize(playerFollow->position() - View());
        // Both are unit vectors, so a dot product of 1 means the view looks straight at the
        // player.
        EXPECT_NEAR(glm::dot(brain->transform()->forward(), towards), 1, 1e-4f);
    }
}

TEST_F(CameraManagerTest, TheEndCameraTakesOverWhenTheGameEnds) {
    BuildLevel();
    manager->OnLevelLoad();
    Run(0.5f);
    manager->OnGameEnd();
    EXPECT_EQ(follow->priority, 0);
    EXPECT_EQ(gameEnd->priority, 1);
    engine.Tick(0.05f);
    EXPECT_EQ(brain->activeVirtualCamera(), gameEnd);
    // One tick of 0.05 s into a blend of 0.5 s, so the new camera is active but the view is still
    // on its way.
    EXPECT_TRUE(brain->isBlending());
    Run(1);
    EXPECT_FALSE(brain->isBlending());
    EXPECT_NEAR(glm::distance(View(), winFollow->position() + gameEnd->followOffset), 0, 1e-3f);
}

TEST_F(CameraManagerTest, AFallDetachesTheCameraSoTheRacerDropsOutOfView) {
    BuildLevel();
    manager->OnLevelLoad();
    playerFollow->SetPosition({0, 0, 10});
    Run(0.5f);
    // Taken after half a second of following, so the view compared below is the settled one at z =
    // 10.
    const Vector3 before = View();
    manager->OnPlayerFall();
    EXPECT_FALSE(follow->follow);
    EXPECT_FALSE(follow->lookAt);
    for (int i = 0; i < 20; ++i) {
        // Over 20 ticks the player drops 20 units and moves 4 forward; the view must not follow
        // either motion.
        playerFollow->SetPosition(playerFollow->position() + Vector3(0, -1, 0.2f));
        engine.Tick(0.05f);
    }
    EXPECT_NEAR(glm::distance(View(), before), 0, 1e-4f);
}

TEST_F(CameraManagerTest, TheEndCameraStillTakesOverAfterAFallAndTheNextLevelFollowsAgain) {
    BuildLevel();
    manager->OnLevelLoad();
    Run(0.2f);
    manager->OnPlayerFall();
    // The fall cleared only the follow camera's targets, so the end camera still has the win
    // target found at load.
    manager->OnGameEnd();
    Run(1);
    EXPECT_EQ(brain->activeVirtualCamera(), gameEnd);
    EXPECT_NEAR(glm::distance(View(), winFollow->position() + gameEnd->followOffset), 0, 1e-3f);

    // The old level goes first, so that the search by tag can only find the new targets.
    DestroyImmediate(level);
    BuildLevel();
    playerFollow->SetPosition({0, 0, 3});
    // Loading again must give the follow camera both its priority and a target back, after the
    // fall and the game end took them away.
    manager->OnLevelLoad();
    Run(1);
    EXPECT_EQ(brain->activeVirtualCamera(), follow);
    EXPECT_NEAR(glm::distance(View(), playerFollow->position() + follow->followOffset), 0, 1e-3f);
}

TEST_F(CameraManagerTest, ALevelWithoutCameraTargetsIsReportedAndNothingBreaks) {
    LogCapture log;
    manager->OnLevelLoad();
    EXPECT_TRUE(log.Contains(LogLevel::Error, "\"PlayerFollow\""));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "\"WinCameraFollow\""));
    // The priorities are set even though no targets were found, so the brain still has a definite
    // camera to show.
    EXPECT_EQ(follow->priority, 1);
    EXPECT_EQ(gameEnd->priority, 0);
    engine.Tick(0.05f);
    EXPECT_EQ(brain->activeVirtualCamera(), follow);
}
