// The level dressing: towers and motes refitted to each level as it loads, never to themselves.
#include "game/GameEnvironment.h"

#include <gtest/gtest.h>

#include "common/channels/EventChannel.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/random/Random.h"
#include "engine/render/MeshFactory.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "subsystems/environment/BackgroundSpawner.h"
#include "subsystems/environment/DiceTowerController.h"
#include "subsystems/environment/EnvironmentParticleAdapter.h"

namespace {

class GameEnvironmentTest : public ::testing::Test {
protected:
    // Runs after the member initialisers, so the fixed seed is set once the environment is built
    // and before a test raises a level load.
    GameEnvironmentTest() { engine::Random::InitState(21); }

    // The box gives the level its measured area, reaching half of size to each side of centre: a
    // centre of 10 and a size of 20 give x 0..20.
    engine::GameObject* AddLevel(engine::Vector3 centre, engine::Vector3 size) {
        engine::GameObject* level = scene.CreateGameObject("level");
        level->transform()->SetPosition(centre);
        level->AddComponent<engine::MeshRenderer>()->mesh = engine::Meshes::Box(size);
        return level;
    }
    engine::ParticleSystem& motes() const {
        return *environment->particles->GetComponent<engine::ParticleSystem>();
    }

    engine::Engine engine;
    engine::Scene& scene = engine.activeScene();
    Korvane::VoidChannel onLevelLoaded;
    // Margins count on both sides: a level 20 wide gets towers over 20 + 2 x 5 = 30 and motes over
    // 20 + 2 x 2 = 24. Fields not named here, such as dicePerTower and maxTowers, keep their
    // defaults, and the tests read them from settings.
    GameEnvironmentSettings settings{.towerMargin = 5, .towerDensity = 0.02f, .moteMargin = 2};
    // Built from scene, onLevelLoaded and settings, so it has to stay declared after them.
    GameEnvironment* environment = BuildGameEnvironment(scene, {&onLevelLoaded}, settings);
};

TEST_F(GameEnvironmentTest, ALoadedLevelGetsTowersWithDiceAndMotesOverItsArea) {
    AddLevel({10, 0, 30}, {20, 2, 60});  // x 0..20, z 0..60
    onLevelLoaded.Raise();

    // (20 + 10) x (60 + 10) x 0.02 = 42 towers, each with its dice already built.
    engine::Transform* towers = environment->background->transform();
    ASSERT_EQ(towers->childCount(), 42);
    for (engine::Transform* tower : towers->children()) {
        EXPECT_EQ(tower->childCount(), settings.dicePerTower);
        // The sum takes two units for each die and one more above the tower's position: with five
        // dice the position would have to be below -12.
        EXPECT_LT(tower->position().y + 2.0f * static_cast<float>(settings.dicePerTower) + 1.0f, -1.0f)
            << "tower tops stay below the track";
    }
    engine::ParticleSystem& system = motes();
    // The shape's y carries the level's z extent, 60 + 2 x 2 = 64. The bounds checked below show
    // it laid flat, with 64 along z and no height.
    EXPECT_EQ(system.shape.scale, engine::Vector3(24, 64, 1));
    EXPECT_NEAR(system.emission.GetBurst(0).count, settings.moteDensity * 24 * 64, 1e-3f);
    EXPECT_TRUE(system.isPlaying());
    // The rectangle lies flat over the area's centre.
    const engine::Bounds idle = system.bounds();
    EXPECT_NEAR(idle.center.x, 10, 1e-3f);
    EXPECT_NEAR(idle.center.z, 30, 1e-3f);
    EXPECT_NEAR(idle.size().x, 24, 1e-3f);
    EXPECT_NEAR(idle.size().z, 64, 1e-3f);
    EXPECT_NEAR(idle.size().y, 0, 1e-3f);
}

TEST_F(GameEnvironmentTest, TheNextLevelReplacesTheTowersAndIsMeasuredWithoutTheOldDressing) {
    engine::GameObject* first = AddLevel({10, 0, 30}, {20, 2, 60});
    onLevelLoaded.Raise();
    engine.Tick(1.0f / 60.0f);
    engine::DestroyImmediate(first);
    AddLevel({0, 0, 5}, {4, 2, 10});  // x -2..2, z 0..10: with the origin, 4 x 10
    onLevelLoaded.Raise();
    // 4 + 2 x 5 and 10 + 2 x 5. A measurement that still took in the first level's area would come
    // out larger.
    EXPECT_NEAR(environment->background->bounds().size().x, 14, 1e-3f);
    EXPECT_NEAR(environment->background->bounds().size().z, 20, 1e-3f);
    EXPECT_EQ(motes().shape.scale, engine::Vector3(8, 14, 1));
    engine.Tick(1.0f / 60.0f);
    // 5.6 comes out as 6, so a count that simply dropped the fraction would fail here.
    EXPECT_EQ(environment->background->transform()->childCount(), 6);  // 14 x 20 x 0.02 = 5.6
}

TEST_F(GameEnvironmentTest, AHugeAreaGetsNoMoreTowersThanTheMostAllowed) {
    AddLevel({0, 0, 0}, {600, 2, 600});  // (600 + 10) x (600 + 10) x 0.02 would be 7442 towers
    onLevelLoaded.Raise();
    EXPECT_EQ(environment->background->transform()->childCount(), settings.maxTowers);
}

}  // namespace
