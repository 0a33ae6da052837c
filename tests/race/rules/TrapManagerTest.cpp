// The thrown trap: closing, opening and removal.
#include "race/rules/TrapManager.h"

#include "race/rules/RulesFixture.h"

namespace rules_test {
namespace {

// Builds a trap with an animator and a child effect, so each test can call one method and look at
// the triggers, the effect or the scene.
class TrapManagerTest : public RulesFixture {
protected:
    GameObject* trap = nullptr;
    TrapManager* manager = nullptr;
    engine::ParticleSystem* fx = nullptr;

    TrapManagerTest() {
        trap = scene.CreateGameObject("Trap");
        manager = trap->AddComponent<TrapManager>();
        manager->animator = AddRecorder(*trap, {"close", "open"});
        GameObject* sparks = scene.CreateGameObject("Fx", trap->transform());
        fx = sparks->AddComponent<engine::ParticleSystem>();
        // The effect must not start by itself before the first frame, or finding it playing after
        // StartTrap would prove nothing.
        fx->main.playOnAwake = false;
        manager->fx = fx;
        Frame();
    }
};

TEST_F(TrapManagerTest, closingFiresCloseAndPlaysTheEffect) {
    ASSERT_FALSE(fx->isPlaying());
    manager->StartTrap();
    EXPECT_TRUE(Live(manager->animator).IsTriggerSet("close"));
    EXPECT_FALSE(Live(manager->animator).IsTriggerSet("open"));
    EXPECT_TRUE(fx->isPlaying());
}

// The two runs bracket the delay: the trap is still there after 0.9 s and gone after 1.1 s.
TEST_F(TrapManagerTest, openingFiresOpenAndRemovesTheTrapASecondLater) {
    manager->EndTrap();
    EXPECT_TRUE(Live(manager->animator).IsTriggerSet("open"));
    Run(0.9f);
    EXPECT_NE(scene.Find("Trap"), nullptr);
    Run(0.2f);
    EXPECT_EQ(scene.Find("Trap"), nullptr);
}

// The removal is deferred: the trap can still be found right after the call, and only the end of
// the frame takes it out of the scene.
TEST_F(TrapManagerTest, aLevelLoadRemovesTheTrapAtTheEndOfTheFrame) {
    manager->OnLevelLoad();
    EXPECT_NE(scene.Find("Trap"), nullptr);
    Frame();
    EXPECT_EQ(scene.Find("Trap"), nullptr);
}

}  // namespace
}  // namespace rules_test
