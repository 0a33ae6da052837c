// Breaking a target and finding the tile under its holder, on the real Bullet world.
#include "subsystems/race/rules/TargetManager.h"

#include "common/CommonUtilities.h"
#include "engine/physics/Collider.h"
#include "subsystems/race/rules/RulesFixture.h"

namespace rules_test {
namespace {

// Drives a TargetManager on a holder whose children are tagged targets, and checks what a hit does
// to the target, its break effect and its siblings, and which tile is found under the holder. The
// constructor wires the manager before any frame has run, so a test decides whether the holder's
// first frame comes before or after the hit. Hits are sent by calling OnHit directly; Frame or Run
// then moves the world on so that delayed removals can happen.
class TargetManagerTest : public RulesFixture {
protected:
    engine::Prefab fx{"BreakFx", [](GameObject&) {}};
    GameObject* holder = nullptr;
    TargetManager* manager = nullptr;

    TargetManagerTest() {
        holder = scene.CreateGameObject("Holder");
        manager = holder->AddComponent<TargetManager>();
        manager->layer = engine::LayerMask::Of(kTrackLayer);
        manager->fx = &fx;
    }

    GameObject* AddTarget(Vector3 at) {
        GameObject* target = scene.CreateGameObject("Target", holder->transform());
        target->SetTag("Target");
        target->transform()->SetPosition(at);
        target->AddComponent<engine::BoxCollider>();
        // This must stay the first child, because the break effect starts there: a target at
        // height 1 puts it at 1 + 0.3 = 1.3.
        GameObject* point = scene.CreateGameObject("TrapPoint", target->transform());
        point->transform()->SetLocalPosition({0, 0.3f, 0});
        return target;
    }
};

TEST_F(TargetManagerTest, AHitTargetStopsCollidingAtOnceAndIsGoneFromTheNextFrame) {
    GameObject* target = AddTarget({0, 1, 0});
    auto* collider = target->GetComponent<engine::Collider>();
    manager->OnHit(target);
    EXPECT_TRUE(manager->isHit);
    EXPECT_FALSE(collider->enabled());
    EXPECT_NE(scene.Find("Target"), nullptr) << "it can still be read in this frame";
    Frame();
    EXPECT_EQ(scene.Find("Target"), nullptr);
}

TEST_F(TargetManagerTest, TheBreakEffectStartsAtTheTargetsFirstChildAndGoesASecondLater) {
    // Before the holder's first frame the effect is made on the spot; after it, a hidden one made then is shown.
    for (const bool started : {false, true}) {
        SCOPED_TRACE(started ? "a ready effect" : "a fresh effect");
        GameObject* target = AddTarget({2, 1, 3});
        if (started) {
            Frame();
            EXPECT_EQ(scene.Find("BreakFx"), nullptr) << "the ready effect is hidden";
        }
        manager->OnHit(target);
        GameObject* effect = scene.Find("BreakFx");
        ASSERT_NE(effect, nullptr);
        EXPECT_EQ(effect->transform()->position(), Vector3(2, 1.3f, 3));
        EXPECT_EQ(effect->transform()->parent() == holder->transform(), started) << "ready ones wait under the holder";
        // The two runs bracket the one-second life: still there at 0.9 s, gone by 1.1 s. The
        // second pass relies on this, since it looks the effect up by the same name.
        Run(0.9f);
        EXPECT_NE(scene.Find("BreakFx"), nullptr);
        Run(0.2f);
        EXPECT_EQ(scene.Find("BreakFx"), nullptr);
    }
}

TEST_F(TargetManagerTest, AHolderWithSeveralTargetsIsHitOncePerTarget) {
    GameObject* a = AddTarget({-1, 1, 0});
    AddTarget({1, 1, 0});
    manager->OnHit(a);
    // The broken target leaves the scene only with the next frame, so counting before it would
    // still be able to find both.
    Frame();
    EXPECT_EQ(CommonUtilities::FindObjectsWithTag(*holder->transform(), "Target").size(), 1u);
}

TEST_F(TargetManagerTest, TheStandingObjectIsTheTileUnderTheHolderOrNothing) {
    std::vector<GameObject*> tiles = BuildTrack(NormalTiles(3));
    // This target hangs 1.5 above the middle tile, and as a child of the holder it moves along
    // with each later SetPosition.
    AddTarget(TileCentre(1) + Vector3{0, 1.5f, 0});
    holder->transform()->SetPosition(TileCentre(1));
    EXPECT_EQ(manager->GetStandingObject(), tiles[1]) << "the targets above are off the tile layer";
    holder->transform()->SetPosition(TileCentre(1) + Vector3{0, 9.5f, 0});
    EXPECT_EQ(manager->GetStandingObject(), nullptr) << "out of the ray's 10 units";
    holder->transform()->SetPosition({30, 0, 0});
    EXPECT_EQ(manager->GetStandingObject(), nullptr);
}

}  // namespace
}  // namespace rules_test
