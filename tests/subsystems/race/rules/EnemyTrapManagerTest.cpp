// An opponent's timed release and the visibility channels, with visibility from the null renderer's camera.
#include "subsystems/race/rules/EnemyTrapManager.h"

#include <memory>

#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFactory.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/ShaderNames.h"
#include "subsystems/race/rules/RulesFixture.h"

namespace rules_test {
namespace {

// The camera is left where it was created, so ten units along positive z is in front of it.
constexpr Vector3 kInView{0, 0, 10};
constexpr Vector3 kOutOfView{0, 0, -30};  // behind the camera

// Sets up one opponent with a mesh, a camera and a renderer without a window. The channels only
// count how often they are raised, so the tests can tell one signal from several.
class EnemyTrapManagerTest : public RulesFixture {
protected:
    std::unique_ptr<engine::RenderSystem> render = engine::RenderSystem::CreateNull();
    CountedChannel freed, show, hide;
    Korvane::FloatVariable timeInTrap{3.0f};
    GameObject* opponent = nullptr;
    EnemyTrapManager* manager = nullptr;

    EnemyTrapManagerTest() {
        GameObject* cam = scene.CreateGameObject("Main Camera");
        // The tag marks this camera as the scene's main one.
        cam->SetTag("MainCamera");
        cam->AddComponent<engine::Camera>();
        // There is no window to ask, so the callback supplies a fixed portrait size.
        render->AttachToEngine(engine, [](int& w, int& h) { w = 540, h = 960; });

        opponent = scene.CreateGameObject("Enemy");
        auto* mesh = opponent->AddComponent<engine::SkinnedMeshRenderer>();
        mesh->SetSharedMaterial(std::make_shared<engine::Material>(engine::Shaders::kLit));
        // The mesh needs a material and at least one part, or there would be nothing to draw and
        // so nothing to be seen.
        mesh->AddPart(engine::Meshes::Box(), opponent->transform());
        manager = opponent->AddComponent<EnemyTrapManager>();
        manager->freeFromTrap = freed.get();
        manager->showEnemyTrapUi = show.get();
        manager->hideEnemyTrapUi = hide.get();
        manager->enemyTimeInTrap = &timeInTrap;
        manager->enemyMesh = mesh;
    }

    void PlaceOpponent(Vector3 at) {
        // Visibility comes from the rendered frame, so a move means nothing until a frame has
        // passed. That frame also counts towards the time in the trap when the opponent is already
        // caught.
        opponent->transform()->SetPosition(at);
        Frame();  // the renderer sees it where it now stands
    }
};

// The time in the trap is 3 s, so 2.9 s is just short of it and another 0.2 s is just past it.
TEST_F(EnemyTrapManagerTest, ACaughtOpponentIsReleasedAfterItsTimeInTheTrap) {
    PlaceOpponent(kOutOfView);
    manager->OnTrapStarted();
    Run(2.9f);
    EXPECT_EQ(freed.raised, 0);
    EXPECT_TRUE(manager->trapped());
    Run(0.2f);
    EXPECT_EQ(freed.raised, 1);
    EXPECT_EQ(hide.raised, 1) << "the release hides the interface even when it was never shown";
    EXPECT_FALSE(manager->trapped());
}

TEST_F(EnemyTrapManagerTest, ACaughtOpponentInViewShowsTheInterfaceOnTheFirstFrame) {
    PlaceOpponent(kInView);
    manager->OnTrapStarted();
    Frame();
    EXPECT_EQ(show.raised, 1);
    Run(1.0f);
    EXPECT_EQ(show.raised, 1) << "shown once while it stays in view";
    // Brings the total to a little over 3.1 s, so the hide here comes from the release while the
    // opponent is still in view.
    Run(2.1f);
    EXPECT_EQ(hide.raised, 1);
}

TEST_F(EnemyTrapManagerTest, AnOpponentCaughtOutOfViewShowsNothingUntilItComesIntoView) {
    PlaceOpponent(kOutOfView);
    manager->OnTrapStarted();
    Run(1.0f);
    EXPECT_EQ(show.raised, 0);
    PlaceOpponent(kInView);
    // PlaceOpponent already ran the frame that makes the opponent visible; this one gives the
    // manager a chance to notice it.
    Frame();
    EXPECT_EQ(show.raised, 1);
    // Only about one of the 3 s has gone by, so the hide that follows comes from leaving the view
    // and not from the release.
    PlaceOpponent(kOutOfView);
    Frame();
    EXPECT_EQ(hide.raised, 1) << "leaving the view hides the interface";
}

// The interface is shown when the stored visibility turns from false to true. The release does not
// reset it, so the second catch finds it already true and raises nothing.
TEST_F(EnemyTrapManagerTest, ASecondCatchInViewShowsNoSecondTimeSinceTheStoredVisibilityStaysTrue) {
    PlaceOpponent(kInView);
    manager->OnTrapStarted();
    Run(3.2f);
    ASSERT_EQ(show.raised, 1);
    ASSERT_EQ(freed.raised, 1);
    // Despite its name, the value is true for an opponent that has been seen by the camera.
    EXPECT_TRUE(manager->enemyOutOfCamera()) << "the release leaves the stored visibility alone";
    manager->OnTrapStarted();
    Run(0.5f);
    EXPECT_EQ(show.raised, 1);
}

// The opponent is in plain view but was never caught, so the stored visibility must keep its
// initial false.
TEST_F(EnemyTrapManagerTest, VisibilityIsNotWatchedOutsideTheCaughtPhase) {
    PlaceOpponent(kInView);
    Run(0.5f);
    EXPECT_EQ(show.raised, 0);
    EXPECT_FALSE(manager->enemyOutOfCamera());
}

}  // namespace
}  // namespace rules_test
