// One call re-spawns or clears every tower spawner on the object and its active descendants.
#include "subsystems/environment/LevelTowerSpawner.h"

#include "EnvironmentFixture.h"
#include "subsystems/environment/DiceTowerSpawner.h"

namespace {

class LevelTowerSpawnerTest : public EnvironmentFixture {
protected:
    // Adds a spawner without spawning, so a test can choose which ones already have towers when
    // the level call comes. The marker template keeps the child count equal to the tower count.
    DiceTowerSpawner* AddSpawner(engine::GameObject& object, float density) {
        auto* spawner = object.AddComponent<DiceTowerSpawner>();
        spawner->DiceTowerTemplate = &marker;
        spawner->Density = density;  // with Width 10: density 0.2 is 2 towers
        return spawner;
    }

    // The children's initialisers use root's transform, so root has to be declared first.
    engine::GameObject* root = scene.CreateGameObject("level");
    engine::GameObject* child = scene.CreateGameObject("side", root->transform());
    engine::GameObject* hidden = scene.CreateGameObject("hidden", root->transform());
};

// The two direct calls leave 4 towers. SpawnTowers must remove those before adding its own 2, or
// the count would be 6.
TEST_F(LevelTowerSpawnerTest, ASpawnerOnTheLevelObjectItselfIsClearedAndSpawned) {
    engine::GameObject* alone = scene.CreateGameObject("alone");
    DiceTowerSpawner* spawner = AddSpawner(*alone, 0.2f);
    spawner->Spawn();
    spawner->Spawn();
    auto* level = alone->AddComponent<LevelTowerSpawner>();
    level->SpawnTowers();
    EXPECT_EQ(alone->transform()->childCount(), 2);
    level->ClearTowers();
    EXPECT_EQ(alone->transform()->childCount(), 0);
}

// Covers both starting states: a already has 2 towers and b has none. The spawners sit two levels
// below the level object, so a search of its direct children would miss them.
TEST_F(LevelTowerSpawnerTest, ActiveDescendantSpawnersAreRespawnedAndInactiveOnesLeftAlone) {
    engine::GameObject* a = scene.CreateGameObject("a", child->transform());
    engine::GameObject* b = scene.CreateGameObject("b", child->transform());
    AddSpawner(*a, 0.2f)->Spawn();
    AddSpawner(*b, 0.3f);
    engine::GameObject* off = scene.CreateGameObject("off", hidden->transform());
    AddSpawner(*off, 0.1f)->Spawn();
    // Only the parent is switched off. The spawner's own object keeps its active flag, so the
    // search has to respect inactive ancestors too.
    hidden->SetActive(false);
    auto* level = root->AddComponent<LevelTowerSpawner>();

    level->SpawnTowers();
    EXPECT_EQ(a->transform()->childCount(), 2);  // cleared first: not 4
    EXPECT_EQ(b->transform()->childCount(), 3);
    EXPECT_EQ(off->transform()->childCount(), 1);  // inactive: left alone

    level->ClearTowers();
    EXPECT_EQ(a->transform()->childCount(), 0);
    EXPECT_EQ(b->transform()->childCount(), 0);
    // This is the tower from the direct Spawn above; neither level call touched it.
    EXPECT_EQ(off->transform()->childCount(), 1);
}

}  // namespace
