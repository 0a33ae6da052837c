// Towers scattered over a rectangle: the count from density, width and the spawner's x-z scale; world scale 1.
#include "subsystems/environment/DiceTowerSpawner.h"

#include "EnvironmentFixture.h"

namespace {

// One row of the scatter table. The box is compared after the spawner's position is subtracted, so
// a row never has to mention where the spawner stands. The y of both corners is not read, because
// height is checked against zero.
struct ScatterCase {
    const char* name;
    engine::Vector3 scale;
    float yaw;
    float width;
    float length;
    float density;
    // The rows follow density x width x x scale x z scale, rounded down: 0.1 x 10 x 2 x 3 = 6, and
    // 0.39 x 10 = 3.9 gives 3. Length does not enter: the quarter-turned row has length 2 and
    // still expects 0.5 x 10 = 5.
    int expectedCount;
    engine::Vector3 boxMin;  // the axis-aligned box the towers fall in (relative to the spawner)
    engine::Vector3 boxMax;
};

class TowerScatter : public EnvironmentFixture, public ::testing::WithParamInterface<ScatterCase> {
protected:
    // Sets up the spawner without spawning, so the test decides when towers appear. The scene owns
    // the object. The empty marker template adds no children of its own, which makes the child
    // count a tower count.
    DiceTowerSpawner& MakeSpawner(const ScatterCase& c) {
        engine::GameObject* object = scene.CreateGameObject("spawner");
        object->transform()->SetPosition(origin);
        object->transform()->SetEulerAngles({0, c.yaw, 0});
        object->transform()->SetLocalScale(c.scale);
        auto* spawner = object->AddComponent<DiceTowerSpawner>();
        spawner->DiceTowerTemplate = &marker;
        spawner->Width = c.width;
        spawner->Length = c.length;
        spawner->Density = c.density;
        return *spawner;
    }
    // Away from zero on all three axes, so towers placed without regard to the spawner's position
    // fail at least the height check.
    engine::Vector3 origin{3, 2, -4};
};

TEST_P(TowerScatter, SpawnsTheCountedTowersInsideTheCornersBoxAtTheSpawnersHeightWithWorldScaleOne) {
    const ScatterCase& c = GetParam();
    DiceTowerSpawner& spawner = MakeSpawner(c);
    spawner.Spawn();
    engine::Transform* t = spawner.transform();
    // Stops the test on a wrong count. In the zero and negative density rows the loop below then
    // has no towers to visit, and their empty boxes go unused.
    ASSERT_EQ(t->childCount(), c.expectedCount);
    for (engine::Transform* tower : t->children()) {
        const engine::Vector3 p = tower->position() - origin;
        EXPECT_GE(p.x, c.boxMin.x - 1e-4f);
        EXPECT_LE(p.x, c.boxMax.x + 1e-4f);
        EXPECT_NEAR(p.y, 0.0f, 1e-4f);
        EXPECT_GE(p.z, c.boxMin.z - 1e-4f);
        EXPECT_LE(p.z, c.boxMax.z + 1e-4f);
        // A tower is a child of the spawner and would inherit its scale: under {2, 1, 3} a local
        // scale of 1 would read 2, 1, 3 here. World scale 1 needs the parent's scale cancelled.
        const engine::Vector3 s = tower->lossyScale();
        EXPECT_NEAR(s.x, 1.0f, 1e-4f);
        EXPECT_NEAR(s.y, 1.0f, 1e-4f);
        EXPECT_NEAR(s.z, 1.0f, 1e-4f);
        // A quaternion and its negative are the same rotation, hence the absolute value. A tower
        // that inherited the 90 degree yaw would give cos 45 = 0.707 and fail.
        EXPECT_NEAR(std::abs(glm::dot(tower->rotation(), engine::kIdentityRotation)), 1.0f, 1e-4f);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Spawners, TowerScatter,
    ::testing::Values(
        ScatterCase{"Defaults", {1, 1, 1}, 0, 10, 1, 0.1f, 1, {-5, 0, -0.5f}, {5, 0, 0.5f}},
        // x scale adds to the count but not to the rectangle; z scale stretches its length.
        ScatterCase{"ScaledSpawner", {2, 1, 3}, 0, 10, 1, 0.1f, 6, {-5, 0, -1.5f}, {5, 0, 1.5f}},
        ScatterCase{"CountIsRoundedDown", {1, 1, 1}, 0, 10, 1, 0.39f, 3, {-5, 0, -0.5f}, {5, 0, 0.5f}},
        ScatterCase{"ZeroDensity", {1, 1, 1}, 0, 10, 1, 0, 0, {}, {}},
        ScatterCase{"NegativeDensity", {1, 1, 1}, 0, 10, 1, -1, 0, {}, {}},
        // Turned a quarter about y: the corners swap axes, and towers fall in their axis-aligned box.
        ScatterCase{"QuarterTurnedSpawner", {1, 1, 1}, 90, 10, 2, 0.5f, 5, {-1, 0, -5}, {1, 0, 5}}),
    [](const auto& p) { return std::string(p.param.name); });

using DiceTowerSpawnerTest = EnvironmentFixture;

TEST_F(DiceTowerSpawnerTest, SpawningTwiceKeepsBothSetsAndClearRemovesThemAtOnce) {
    engine::GameObject* object = scene.CreateGameObject("spawner");
    auto* spawner = object->AddComponent<DiceTowerSpawner>();
    spawner->DiceTowerTemplate = &marker;
    // Width and Length keep their defaults, and each call is expected to add 3 towers, making 6
    // after two.
    spawner->Density = 0.3f;
    spawner->Spawn();
    spawner->Spawn();
    EXPECT_EQ(object->transform()->childCount(), 6);
    spawner->Clear();
    // No tick runs between Clear and this count, so the children must be gone when Clear returns.
    EXPECT_EQ(object->transform()->childCount(), 0);
}

TEST_F(DiceTowerSpawnerTest, SpawnedTowersBuildTheirDiceBeforeTheirFirstFrame) {
    engine::GameObject* object = scene.CreateGameObject("spawner");
    auto* spawner = object->AddComponent<DiceTowerSpawner>();
    spawner->DiceTowerTemplate = &tower;
    spawner->Spawn();
    ASSERT_EQ(object->transform()->childCount(), 1);
    // One tick is all the tower gets. After it, the copy must hold the 2 dice set by towerDices in
    // the template.
    engine.Tick(1.0f / 60.0f);
    EXPECT_EQ(object->transform()->GetChild(0)->childCount(), towerDices);
}

TEST_F(DiceTowerSpawnerTest, AMissingTemplateSpawnsNothing) {
    engine::GameObject* object = scene.CreateGameObject("spawner");
    // DiceTowerTemplate is left at its default here, and Spawn has to return without adding a
    // child.
    object->AddComponent<DiceTowerSpawner>()->Spawn();
    EXPECT_EQ(object->transform()->childCount(), 0);
}

}  // namespace
