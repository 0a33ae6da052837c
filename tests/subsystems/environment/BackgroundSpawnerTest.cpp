// Towers scattered over the level's measured area, Density per square unit, each built at once.
#include "subsystems/environment/BackgroundSpawner.h"

#include "EnvironmentFixture.h"

namespace {

// Each test makes a spawner over the shared scene and calls Spawn itself. Spawn measures the
// scene, widens the area by Margin on each side in x and z, and places Density times that area in
// towers as children of the spawner. Fields can be changed between two calls, which is how the
// tests look at old and new towers together.
class BackgroundSpawnerTest : public EnvironmentFixture {
protected:
    BackgroundSpawner& MakeSpawner(float margin, float density, float height = 0) {
        engine::GameObject* object = scene.CreateGameObject("background");
        object->SetTag("IgnoreBounds");
        auto* spawner = object->AddComponent<BackgroundSpawner>();
        spawner->DiceTowerTemplate = &tower;
        spawner->Margin = margin;
        spawner->Density = density;
        spawner->Height = height;
        return *spawner;
    }
};

struct CountCase {
    const char* name;
    float density;  // over an area of 1 x 1 (margin 0.5 around nothing)
    int expected;
};

class BackgroundCount : public BackgroundSpawnerTest, public ::testing::WithParamInterface<CountCase> {};

TEST_P(BackgroundCount, SpawnsDensityTimesTheAreaRoundedHalfToEven) {
    dieTag = "IgnoreBounds";
    BackgroundSpawner& spawner = MakeSpawner(0.5f, GetParam().density);
    spawner.Spawn();
    EXPECT_EQ(spawner.transform()->childCount(), GetParam().expected);
}

// Exact halves go to the even neighbour: 2.5 gives 2, where rounding half up would give 3, while
// 3.5 gives 4. A negative density gives no towers.
INSTANTIATE_TEST_SUITE_P(Densities, BackgroundCount,
                         ::testing::Values(CountCase{"Zero", 0, 0}, CountCase{"RoundsDown", 3.4f, 3},
                                           CountCase{"RoundsUp", 3.6f, 4}, CountCase{"HalfToEvenDown", 2.5f, 2},
                                           CountCase{"HalfToEvenUp", 3.5f, 4}, CountCase{"Negative", -2, 0}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(BackgroundSpawnerTest, TowersFallInsideTheWidenedAreaAtHeightAboveItsCentreWithTheirDiceBuilt) {
    dieTag = "IgnoreBounds";
    AddBox({10, 4, 6}, {4, 2, 4});  // x 8..12, y 3..5, z 4..8; with the origin: x 0..12, y 0..5, z 0..8
    // The margin of 2 widens x to -2..14 and z to -2..10, but leaves y at 0..5.
    BackgroundSpawner& spawner = MakeSpawner(2, 0.05f, 7);
    spawner.Spawn();
    const engine::Bounds& area = spawner.bounds();
    EXPECT_NEAR(area.min().x, -2, 1e-4f);
    EXPECT_NEAR(area.max().x, 14, 1e-4f);
    EXPECT_NEAR(area.min().z, -2, 1e-4f);
    EXPECT_NEAR(area.max().z, 10, 1e-4f);
    EXPECT_NEAR(area.size().y, 5, 1e-4f);
    ASSERT_EQ(spawner.transform()->childCount(), 10);  // 0.05 x 16 x 12 = 9.6
    for (engine::Transform* t : spawner.transform()->children()) {
        const engine::Vector3 p = t->position();
        EXPECT_GE(p.x, -2.0f);
        EXPECT_LE(p.x, 14.0f);
        EXPECT_GE(p.z, -2.0f);
        EXPECT_LE(p.z, 10.0f);
        // The height is counted from the middle of the measured y range, 2.5, and not from its top
        // or from zero.
        EXPECT_NEAR(p.y, 2.5f + 7.0f, 1e-4f);
        EXPECT_EQ(t->childCount(), towerDices) << "each tower builds its dice in Spawn, not a frame later";
    }
}

TEST_F(BackgroundSpawnerTest, OldTowersGoAtTheEndOfTheFrameEvenWhenNothingIsSpawned) {
    dieTag = "IgnoreBounds";
    // A margin of 1 around an empty scene gives an area of 2 x 2, so a density of 1 makes 4
    // towers.
    BackgroundSpawner& spawner = MakeSpawner(1, 1);
    spawner.Spawn();
    ASSERT_EQ(spawner.transform()->childCount(), 4);
    engine::Ref<engine::GameObject> old = spawner.transform()->GetChild(0)->gameObject();
    spawner.Density = 0;
    // With a density of zero this call adds nothing, yet it must still mark the four old towers
    // for destruction.
    spawner.Spawn();
    EXPECT_TRUE(old) << "destruction waits for the end of the frame";
    engine.Tick(1.0f / 60.0f);
    EXPECT_FALSE(old);
    EXPECT_EQ(spawner.transform()->childCount(), 0);
}

TEST_F(BackgroundSpawnerTest, ASecondSpawnInTheSameFrameStillMeasuresTheFirstTowersDice) {
    // Far dice widen the area while their destruction is pending; tagged "IgnoreBounds" they would not.
    BackgroundSpawner& spawner = MakeSpawner(0, 1);
    // The box reaches up to y = 1 and the towers stand about 100 units higher, so a measured top
    // above 100 can only come from their dice.
    spawner.Height = 100;
    AddBox({0, 0, 0}, {2, 2, 2});
    spawner.Spawn();
    const float firstTop = spawner.bounds().max().y;
    // The area is measured before the new towers stand, so the first call sees just the box.
    EXPECT_NEAR(firstTop, 1.0f, 1e-4f);
    spawner.Spawn();
    EXPECT_GT(spawner.bounds().max().y, 100.0f);
}

TEST_F(BackgroundSpawnerTest, RandomPositionsRepeatWithTheSameSeed) {
    // The first towers still stand when the second Spawn measures the scene. Dice that counted
    // would widen the area, and the same random numbers would then give other positions.
    dieTag = "IgnoreBounds";
    BackgroundSpawner& spawner = MakeSpawner(3, 0.2f);
    engine::Random::InitState(8);
    spawner.Spawn();
    const engine::Vector3 first = spawner.transform()->GetChild(0)->position();
    engine.Tick(1.0f / 60.0f);
    // The first Spawn has used up random numbers, so the seed is set again right before the
    // second.
    engine::Random::InitState(8);
    spawner.Spawn();
    // Until this frame ends the old towers are still children, and GetChild(0) could return the
    // first tower itself, which would make the comparison below pass for nothing.
    engine.Tick(1.0f / 60.0f);
    EXPECT_EQ(spawner.transform()->GetChild(0)->position(), first);
}

}  // namespace
