// The particle front end passes play, stop and clear to its system, finds the system on its own object when none
// was set, and does nothing without one.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/render/ParticleSystem.h"
#include "subsystems/feedback/ParticlesController.h"

using namespace engine;

namespace {

// Drives a particle controller against a real particle system on the same object and reads the
// results from the system itself. The engine is ticked once before the controller is used, so the
// controller has had a frame in which to look for a system. After that, play, stop and clear are
// judged by the emission state and the particle count.
class ParticlesControllerTest : public ::testing::Test {
protected:
    ParticlesControllerTest() {
        GameObject* go = engine.activeScene().CreateGameObject("Sparks");
        system = go->AddComponent<ParticleSystem>();
        // With automatic play off, any emission must come from the controller. Looping and the 5 s
        // lifetime keep particles from running out during the test, so only Clear can explain a
        // count of zero.
        system->main.playOnAwake = false;
        system->main.loop = true;
        system->main.startLifetime = 5;
        system->emission.rateOverTime = 60;
        controller = go->AddComponent<ParticlesController>();
    }

    Engine engine;
    ParticleSystem* system = nullptr;
    ParticlesController* controller = nullptr;
};

}  // namespace

TEST_F(ParticlesControllerTest, FindsTheSystemOnItsOwnObjectAndPlaysStopsAndClearsIt) {
    engine.Tick(1 / 60.f);
    ASSERT_EQ(controller->particle.Get(), system);

    controller->Play();
    // Ten frames are a sixth of a second, enough for about ten particles at 60 per second.
    for (int frame = 0; frame < 10; ++frame) engine.Tick(1 / 60.f);
    EXPECT_TRUE(system->isEmitting());
    EXPECT_GT(system->particleCount(), 0);

    controller->Stop();
    EXPECT_FALSE(system->isEmitting());
    EXPECT_GT(system->particleCount(), 0);  // live particles finish their lives

    controller->Clear();
    EXPECT_EQ(system->particleCount(), 0);
}

TEST_F(ParticlesControllerTest, ASystemSetInSceneDataIsKept) {
    GameObject* other = engine.activeScene().CreateGameObject("Other");
    auto* chosen = other->AddComponent<ParticleSystem>();
    chosen->main.playOnAwake = false;
    // Assigned before the first tick, so the controller's own search meets a reference that is
    // already filled. The fixture's system on the controller's object would be the wrong pick.
    controller->particle = chosen;
    engine.Tick(1 / 60.f);
    controller->Play();
    EXPECT_TRUE(chosen->isPlaying());
    EXPECT_FALSE(system->isPlaying());
}

TEST(ParticlesControllerAlone, WithNoSystemAnywhereEveryCallDoesNothing) {
    Engine engine;
    auto* controller = engine.activeScene().CreateGameObject("Empty")->AddComponent<ParticlesController>();
    engine.Tick(1 / 60.f);
    controller->Play();
    controller->Stop();
    controller->Clear();
    EXPECT_FALSE(controller->particle);
}
