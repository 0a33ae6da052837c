// The thrown trap: closing, opening and removal.
#include "subsystems/race/rules/TrapManager.h"

#include "subsystems/race/rules/RulesFixture.h"

namespace rules_test {
namespace {

// Follows a thrown trap through its life: StartTrap fires the closing trigger and the particles,
// EndTrap fires the opening one and takes the trap away a second later. A level load ends it
// sooner, and a trap with keptForReuse set is hidden until Reuse brings it back. The constructor
// runs one frame, so the tests start from a trap that is already up and running.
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
        // Switched off before the first frame, so that a playing effect can only be the work of
        // StartTrap.
        fx->main.playOnAwake = false;
        manager->fx = fx;
        Frame();
    }
};

TEST_F(TrapManagerTest, ClosingFiresCloseAndPlaysTheEffect) {
    ASSERT_FALSE(fx->isPlaying());
    manager->StartTrap();
    EXPECT_TRUE(Live(manager->animator).IsTriggerSet("close"));
    EXPECT_FALSE(Live(manager->animator).IsTriggerSet("open"));
    EXPECT_TRUE(fx->isPlaying());
}

TEST_F(TrapManagerTest, OpeningFiresOpenAndRemovesTheTrapASecondLater) {
    manager->EndTrap();
    EXPECT_TRUE(Live(manager->animator).IsTriggerSet("open"));
    Run(0.9f);
    EXPECT_NE(scene.Find("Trap"), nullptr);
    Run(0.2f);
    EXPECT_EQ(scene.Find("Trap"), nullptr);
}

TEST_F(TrapManagerTest, ALevelLoadRemovesTheTrapAtTheEndOfTheFrame) {
    manager->OnLevelLoad();
    EXPECT_NE(scene.Find("Trap"), nullptr);
    Frame();
    EXPECT_EQ(scene.Find("Trap"), nullptr);
}

TEST_F(TrapManagerTest, ATrapKeptForReuseIsPutAwayInsteadAndComesBackOpen) {
    manager->keptForReuse = true;
    manager->StartTrap();
    manager->EndTrap();
    Run(1.1f);
    ASSERT_TRUE(manager->isPutAway()) << "a second after opening";
    // Find passes over a trap that is put away, so this alone does not tell hidden from destroyed;
    // the Live check at the end does.
    EXPECT_EQ(scene.Find("Trap"), nullptr);

    manager->Reuse();
    EXPECT_FALSE(manager->isPutAway());
    EXPECT_FALSE(Live(manager->animator).IsTriggerSet("close"));
    EXPECT_FALSE(Live(manager->animator).IsTriggerSet("open")) << "no trigger left from the last throw";
    EXPECT_FALSE(fx->isPlaying());
    manager->EndTrap();
    manager->Reuse();  // thrown again before the put-away came: it stays out
    // Longer than the one-second delay, so the put-away asked for by the EndTrap above would have
    // come by now had Reuse not called it off.
    Run(1.1f);
    EXPECT_FALSE(manager->isPutAway());

    manager->OnLevelLoad();
    EXPECT_TRUE(manager->isPutAway()) << "at once, and kept";
    Frame();
    EXPECT_NE(Live(manager).gameObject(), nullptr);
}

}  // namespace
}  // namespace rules_test
