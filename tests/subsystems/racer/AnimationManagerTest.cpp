// The racer's animation triggers, and the landing trigger fired by real contacts with the track.
#include "subsystems/racer/AnimationManager.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "support/TriggerRecorder.h"

namespace {

using engine::GameObject;
using engine::Vector3;

// Checks that an AnimationManager call fires its own trigger on the racer's animator, and that
// "land" fires only while a jump is pending and the contact is a tile or the ground. The animator
// runs a recording controller in which a fired trigger stays set, so tests read the result with
// SetTriggers and wipe it with ClearTriggers between steps. Jump and Walk arm the landing, and a
// contact, from physics or handed to OnCollisionEnter, uses it up. Recorder, reader and wiper
// share this list, so a trigger left out of it would go unnoticed.
const std::vector<std::string> kTriggers = {"charge", "idle", "jump", "run", "injured", "cheer", "sitDown", "land"};

class AnimationManagerTest : public ::testing::Test {
protected:
    engine::Engine engine;
    engine::Scene& scene = engine.activeScene();
    engine::PhysicsWorld& world = engine::PhysicsWorld::Of(scene);
    GameObject* racer = nullptr;
    engine::Animator* animator = nullptr;
    AnimationManager* manager = nullptr;

    AnimationManagerTest() {
        racer = scene.CreateGameObject("Racer");
        // The sphere's underside starts at 2 - 0.3 = 1.7 above the floor's top. With gravity of
        // 9.81 that fall takes about 0.6 s, so a run of 1 s includes the landing.
        racer->transform()->SetPosition({0, 2, 0});
        racer->AddComponent<engine::SphereCollider>()->SetRadius(0.3f);
        racer->AddComponent<engine::Rigidbody>();
        animator = racer->AddComponent<engine::Animator>();
        animator->SetController(test_support::TriggerRecorder(kTriggers));  // a fired trigger stays set
        manager = racer->AddComponent<AnimationManager>();
        manager->animator = animator;
    }

    GameObject* AddFloor(const char* tag) {
        GameObject* floor = scene.CreateGameObject(tag);
        floor->SetTag(tag);
        // A box 1 high centred at -0.5 has its top at height 0.
        floor->transform()->SetPosition({0, -0.5f, 0});
        floor->AddComponent<engine::BoxCollider>()->SetSize({10, 1, 10});
        return floor;
    }

    std::vector<std::string> SetTriggers() const { return test_support::SetTriggers(*animator, kTriggers); }
    void ClearTriggers() { test_support::ClearTriggers(*animator, kTriggers); }
    void Run(float seconds) {
        // Adding 0.5 rounds to the nearest frame; without it a quotient just under 50 would be cut
        // to 49.
        for (int i = 0; i < static_cast<int>(seconds / 0.02f + 0.5f); ++i) engine.Tick(0.02f);
    }
    // A contact as the engine hands it over, with `other` on the far side.
    static engine::Collision ContactWith(GameObject& other) {
        // Only the collider and the object are filled in. If OnCollisionEnter comes to read
        // contact points, they have to be added here.
        engine::Collision c;
        c.collider = other.GetComponent<engine::Collider>();
        c.gameObject = &other;
        return c;
    }
};

// One row of the operation table. The lambdas capture nothing, which lets them convert to a plain
// function pointer; startsJump is the value isJumping must have after the call.
struct OperationCase {
    const char* trigger;
    void (*operation)(AnimationManager&);
    bool startsJump;
};

class OperationTest : public AnimationManagerTest, public ::testing::WithParamInterface<OperationCase> {};

TEST_P(OperationTest, EachOperationFiresItsOwnTriggerOnly) {
    const OperationCase& c = GetParam();
    c.operation(*manager);
    // Comparing the whole list catches an extra trigger as well as a missing one.
    EXPECT_EQ(SetTriggers(), std::vector<std::string>{c.trigger});
    EXPECT_EQ(manager->isJumping(), c.startsJump) << c.trigger;
}

// Walk fires "run" and also counts as the start of a jump. "land" has no row, because a contact
// fires it and not an operation.
INSTANTIATE_TEST_SUITE_P(Operations, OperationTest,
                         ::testing::Values(OperationCase{"charge", [](AnimationManager& m) { m.StartCharge(); }, false},
                                           OperationCase{"idle", [](AnimationManager& m) { m.Idle(); }, false},
                                           OperationCase{"jump", [](AnimationManager& m) { m.Jump(); }, true},
                                           OperationCase{"run", [](AnimationManager& m) { m.Walk(); }, true},
                                           OperationCase{"injured", [](AnimationManager& m) { m.Injured(); }, false},
                                           OperationCase{"cheer", [](AnimationManager& m) { m.Cheer(); }, false},
                                           OperationCase{"sitDown", [](AnimationManager& m) { m.SitDown(); }, false}));

TEST_F(AnimationManagerTest, AJumpEndingOnGroundFiresLandOnceUntilTheNextJump) {
    GameObject* ground = AddFloor("Ground");
    manager->Jump();
    // The recorder would otherwise still hold "jump" and the comparison after the landing would
    // fail.
    ClearTriggers();
    Run(1.0f);
    EXPECT_EQ(SetTriggers(), std::vector<std::string>{"land"});
    EXPECT_FALSE(manager->isJumping());

    ClearTriggers();
    manager->OnCollisionEnter(ContactWith(*ground));
    EXPECT_TRUE(SetTriggers().empty()) << "a second contact fires nothing";
    // Walk arms the landing again, so the same contact that was just ignored now fires "land".
    manager->Walk();
    ClearTriggers();
    manager->OnCollisionEnter(ContactWith(*ground));
    EXPECT_EQ(SetTriggers(), std::vector<std::string>{"land"});
}

TEST_F(AnimationManagerTest, ATileContactWithoutAJumpFiresNothing) {
    AddFloor("Tile");
    // Long enough for the racer to fall onto the tile, so a real contact does take place with no
    // jump pending.
    Run(1.0f);
    EXPECT_TRUE(SetTriggers().empty());
}

TEST_F(AnimationManagerTest, OnlyTilesAndGroundEndAJump) {
    // The three floors lie in the same place, which does no harm because no frame runs here: the
    // contacts are handed over by hand.
    GameObject* turn = AddFloor("Turn");
    GameObject* target = AddFloor("Target");
    GameObject* tile = AddFloor("Tile");
    manager->Jump();
    ClearTriggers();
    manager->OnCollisionEnter(ContactWith(*turn));
    manager->OnCollisionEnter(ContactWith(*target));
    EXPECT_TRUE(SetTriggers().empty());
    EXPECT_TRUE(manager->isJumping());
    manager->OnCollisionEnter(ContactWith(*tile));
    EXPECT_EQ(SetTriggers(), std::vector<std::string>{"land"});
}

TEST_F(AnimationManagerTest, WithoutAnAnimatorTheOperationsDoNothing) {
    // This clears only the manager's reference. The fixture's own pointer still reaches the
    // component, so the triggers can be read below.
    manager->animator.Reset();
    manager->Jump();
    manager->Cheer();
    // The jump is noted even though there was no animator to fire on.
    EXPECT_TRUE(manager->isJumping());
    EXPECT_TRUE(SetTriggers().empty());
}

}  // namespace
