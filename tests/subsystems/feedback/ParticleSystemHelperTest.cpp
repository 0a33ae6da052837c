// Playing only when not already playing: a repeated moment neither restarts a running system nor revives the
// emission of one that was stopped while its particles still live.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/render/ParticleSystem.h"
#include "subsystems/feedback/ParticleSystemHelper.h"

using namespace engine;

namespace {

class ParticleSystemHelperTest : public ::testing::Test {
protected:
    ParticleSystemHelperTest() {
        GameObject* go = engine.activeScene().CreateGameObject("Burst");
        system = go->AddComponent<ParticleSystem>();
        system->main.playOnAwake = false;
        system->main.duration = 1;
        system->main.startLifetime = 3;
        system->emission.bursts = {{0, 5}, {0.5f, 5}};
        helper = go->AddComponent<ParticleSystemHelper>();
    }

    void Run(float seconds) {
        for (float t = 0; t < seconds - 1e-4f; t += 0.05f) engine.Tick(0.05f);
    }

    Engine engine;
    ParticleSystem* system = nullptr;
    ParticleSystemHelper* helper = nullptr;
};

}  // namespace

TEST_F(ParticleSystemHelperTest, AddingItNextToASystemTakesThatSystem) { EXPECT_EQ(helper->target(), system); }

TEST_F(ParticleSystemHelperTest, AStoppedSystemIsPlayed) {
    engine.Tick(0.05f);
    helper->PlayIfNotPlaying();
    Run(0.1f);
    EXPECT_TRUE(system->isPlaying());
    EXPECT_EQ(system->particleCount(), 5);
}

TEST_F(ParticleSystemHelperTest, APlayingSystemIsNotRestarted) {
    helper->PlayIfNotPlaying();
    Run(0.7f);  // both bursts are out
    ASSERT_EQ(system->particleCount(), 10);
    helper->PlayIfNotPlaying();
    Run(0.2f);
    EXPECT_EQ(system->particleCount(), 10);  // no burst fires again

    system->Stop();  // stopped, but its particles still live: it counts as playing
    helper->PlayIfNotPlaying();
    EXPECT_FALSE(system->isEmitting());
}

TEST_F(ParticleSystemHelperTest, ATargetSetInSceneDataIsKeptAndEmptyOneIsFilledOnValidate) {
    GameObject* other = engine.activeScene().CreateGameObject("Other");
    auto* chosen = other->AddComponent<ParticleSystem>();
    chosen->main.playOnAwake = false;
    helper->SetParticleSystemTarget(chosen);
    helper->OnValidate();
    EXPECT_EQ(helper->target(), chosen);

    helper->SetParticleSystemTarget(nullptr);
    helper->OnValidate();
    EXPECT_EQ(helper->target(), system);
}

TEST(ParticleSystemHelperAlone, WithNoTargetPlayingDoesNothing) {
    Engine engine;
    auto* helper = engine.activeScene().CreateGameObject("Empty")->AddComponent<ParticleSystemHelper>();
    helper->PlayIfNotPlaying();
    EXPECT_EQ(helper->target(), nullptr);
}
