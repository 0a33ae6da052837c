// Rectangle particle systems fitted to the level's area with the same particles per square unit, then played.
#include "subsystems/environment/EnvironmentParticleAdapter.h"

#include "EnvironmentFixture.h"
#include "engine/log/LogCapture.h"
#include "engine/render/ParticleSystem.h"

namespace {

// Puts one level box and one adapter in the scene. The adapter stands away from both the world
// origin and the area's centre, so a rectangle placed in world instead of local coordinates gives
// a different position.
class EnvironmentParticleAdapterTest : public EnvironmentFixture {
protected:
    EnvironmentParticleAdapterTest() {
        // The level: x 0..40, z 0..20 (the origin sits on its corner).
        AddBox({20, 0, 10}, {40, 2, 20});
        adapterObject->transform()->SetPosition({5, 3, 5});
        // With no margin the measured area is exactly 40 x 20, which keeps the expected counts
        // simple. The margin test sets its own value.
        adapter->Margin = 0;
    }

    // Makes a system under the adapter and adds it to the adapter's list. Position {1, 2, 3} and
    // burst time 0.5 are marks: a test can tell from them whether Resize rewrote the shape or the
    // burst. The default tag keeps the system's own renderer out of the measured area, and a burst
    // of 0 leaves the system with no burst at all.
    engine::ParticleSystem* AddSystem(engine::ParticleShapeType type, engine::Vector3 scale, float burst,
                                      const std::string& tag = "IgnoreBounds") {
        engine::GameObject* object = scene.CreateGameObject("particles", adapterObject->transform());
        object->SetTag(tag);
        auto* system = object->AddComponent<engine::ParticleSystem>();
        // Otherwise the system could start by itself, and isPlaying would not show that Resize
        // played it.
        system->main.playOnAwake = false;
        system->shape.shapeType = type;
        system->shape.scale = scale;
        system->shape.position = {1, 2, 3};
        if (burst > 0) system->emission.bursts.push_back({0.5f, burst});
        adapter->Particles.emplace_back(system);
        return system;
    }

    // The adapter's initialiser uses adapterObject, so these two must stay in this order. Both are
    // ready before the constructor body runs.
    engine::GameObject* adapterObject = scene.CreateGameObject("environment particles");
    EnvironmentParticleAdapter* adapter = adapterObject->AddComponent<EnvironmentParticleAdapter>();
};

// Before the fit, 100 particles on 10 x 10 is a density of 1 per square unit. The area of 40 x 20
// = 800 therefore needs 800.
TEST_F(EnvironmentParticleAdapterTest, ARectangleTakesTheAreaAndItsBurstKeepsTheDensity) {
    engine::ParticleSystem* system = AddSystem(engine::ParticleShapeType::Rectangle, {10, 10, 1}, 100);
    adapter->Resize();
    ASSERT_EQ(system->emission.burstCount(), 1);
    EXPECT_FLOAT_EQ(system->emission.GetBurst(0).count, 800.0f);
    EXPECT_FLOAT_EQ(system->emission.GetBurst(0).time, 0.0f) << "the new burst starts at time 0";
    // The rectangle lies in the shape's x and y, so the area's z length of 20 goes into the second
    // component. The third keeps its 1.
    EXPECT_EQ(system->shape.scale, engine::Vector3(40, 20, 1));
    // The area's centre (20, 10) relative to the adapter at (5, 5); y is 0.
    EXPECT_EQ(system->shape.position, engine::Vector3(15, 0, 5));
    EXPECT_TRUE(system->isPlaying());
}

// The margin is added on both sides: 40 + 2 x 1.5 = 43 and 20 + 2 x 1.5 = 23. The count becomes 10
// / 21 x 989, about 470.95, and rounding it would fail the comparison.
TEST_F(EnvironmentParticleAdapterTest, TheMarginWidensTheRectangleAndTheCountIsNotRounded) {
    adapter->Margin = 1.5f;
    engine::ParticleSystem* system = AddSystem(engine::ParticleShapeType::Rectangle, {3, 7, 1}, 10);
    adapter->Resize();
    EXPECT_EQ(system->shape.scale, engine::Vector3(43, 23, 1));
    EXPECT_FLOAT_EQ(system->emission.GetBurst(0).count, 10.0f / 21.0f * (43.0f * 23.0f));
}

// The second pass starts from the fitted values: 800 particles on 40 x 20 is still 1 per unit, so
// the result stays 800. Scaling from anything but the current size and count would make it drift.
TEST_F(EnvironmentParticleAdapterTest, ResizingAgainWithoutChangesLeavesCountsAndScales) {
    engine::ParticleSystem* system = AddSystem(engine::ParticleShapeType::Rectangle, {10, 10, 1}, 100);
    adapter->Resize();
    adapter->Resize();
    EXPECT_FLOAT_EQ(system->emission.GetBurst(0).count, 800.0f);
    EXPECT_EQ(system->shape.scale, engine::Vector3(40, 20, 1));
}

struct UnfittedCase {
    const char* name;
    engine::ParticleShapeType type;
};

class UnfittedShapes : public EnvironmentParticleAdapterTest, public ::testing::WithParamInterface<UnfittedCase> {};

// All the values AddSystem set have to survive. The burst time matters as well as the count, since
// a rebuilt burst would start at 0 instead of 0.5.
TEST_P(UnfittedShapes, AreOnlyPlayed) {
    engine::ParticleSystem* system = AddSystem(GetParam().type, {10, 10, 10}, 100);
    adapter->Resize();
    EXPECT_FLOAT_EQ(system->emission.GetBurst(0).count, 100.0f);
    EXPECT_FLOAT_EQ(system->emission.GetBurst(0).time, 0.5f);
    EXPECT_EQ(system->shape.scale, engine::Vector3(10, 10, 10));
    EXPECT_EQ(system->shape.position, engine::Vector3(1, 2, 3));
    EXPECT_TRUE(system->isPlaying());
}

INSTANTIATE_TEST_SUITE_P(Shapes, UnfittedShapes,
                         ::testing::Values(UnfittedCase{"Box", engine::ParticleShapeType::Box},
                                           UnfittedCase{"Sphere", engine::ParticleShapeType::Sphere}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(EnvironmentParticleAdapterTest, AParticleSystemsOwnRendererCountsTowardTheAreaUnlessIgnored) {
    // An idle system's bounds are its emitting shape: here a 2 x 2 rectangle centred 60 units out in x.
    engine::ParticleSystem* counted =
        AddSystem(engine::ParticleShapeType::Rectangle, {2, 2, 1}, 4, /*tag=*/"Untagged");
    counted->shape.position = {55, 0, 0};  // the adapter is at x 5
    engine::ParticleSystem* ignored = AddSystem(engine::ParticleShapeType::Sphere, {2, 2, 2}, 4);
    ignored->shape.position = {0, 0, -80};
    adapter->Resize();
    // The counted rectangle is centred at 5 + 55 = 60 and reaches one unit further, to 61; the
    // level alone would end at 40.
    EXPECT_NEAR(adapter->bounds().max().x, 61.0f, 1e-4f);
    // The ignored sphere sits at z 5 - 80 = -75. Had it been counted, the minimum would lie far
    // below the level's edge at 0.
    EXPECT_NEAR(adapter->bounds().min().z, 0.0f, 1e-4f);
}

TEST_F(EnvironmentParticleAdapterTest, AnEmptyListOnlyMeasuresTheArea) {
    adapter->Resize();
    EXPECT_NEAR(adapter->bounds().size().x, 40.0f, 1e-4f);
    EXPECT_NEAR(adapter->bounds().size().z, 20.0f, 1e-4f);
}

// A rectangle whose density cannot be computed. A burst of 0 means that AddSystem adds none, and
// message is a part of the expected warning, not its full text.
struct BadRectangleCase {
    const char* name;
    engine::Vector3 scale;
    float burst;
    const char* message;
};

class BadRectangles : public EnvironmentParticleAdapterTest, public ::testing::WithParamInterface<BadRectangleCase> {};

TEST_P(BadRectangles, AreFittedAndPlayedWithTheirCountKeptAndAWarning) {
    const BadRectangleCase& c = GetParam();
    // Created before Resize so that the warning is logged while the capture exists.
    engine::LogCapture log;
    engine::ParticleSystem* system = AddSystem(engine::ParticleShapeType::Rectangle, c.scale, c.burst);
    const int bursts = system->emission.burstCount();
    const float before = system->emission.GetBurst(0).count;
    adapter->Resize();
    EXPECT_EQ(system->emission.burstCount(), bursts);
    EXPECT_FLOAT_EQ(system->emission.GetBurst(0).count, before);
    // The fit to the area does not depend on the density. With a width of 0 the old area is 0 x 10
    // = 0 and cannot be divided by, so the count stays at 50 while the shape still grows.
    EXPECT_EQ(system->shape.scale, engine::Vector3(40, 20, 1));
    EXPECT_TRUE(system->isPlaying());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, c.message));
}

INSTANTIATE_TEST_SUITE_P(Systems, BadRectangles,
                         ::testing::Values(BadRectangleCase{"NoBurst", {10, 10, 1}, 0, "has no burst 0"},
                                           BadRectangleCase{"ZeroWidth", {0, 10, 1}, 50, "zero size"},
                                           BadRectangleCase{"ZeroHeight", {10, 0, 1}, 50, "zero size"}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(EnvironmentParticleAdapterTest, ADestroyedSystemInTheListIsSkipped) {
    engine::ParticleSystem* gone = AddSystem(engine::ParticleShapeType::Rectangle, {10, 10, 1}, 100);
    engine::ParticleSystem* kept = AddSystem(engine::ParticleShapeType::Rectangle, {10, 10, 1}, 100);
    // Removes the object at once but leaves its entry in the adapter's list. That entry comes
    // first, so the kept system reaches 800 only if the pass goes on beyond it.
    engine::DestroyImmediate(gone->gameObject());
    adapter->Resize();
    EXPECT_FLOAT_EQ(kept->emission.GetBurst(0).count, 800.0f);
}

}  // namespace
