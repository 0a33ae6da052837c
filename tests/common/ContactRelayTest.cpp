// The contact relay hands begin, stay and end contacts of its object to the assigned callbacks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/ContactRelay.h"
#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

using namespace engine;

namespace {

// A box dropped from just above a static floor: it lands within a few steps and rests there.
class ContactRelayTest : public ::testing::Test {
protected:
    // Members are initialised in declaration order, so engine must stay above the scene reference
    // that is taken from it.
    Engine engine;
    Scene& scene = engine.activeScene();
    GameObject* floor = nullptr;
    GameObject* crate = nullptr;

    void SetUp() override {
        PhysicsWorld::Of(scene);
        floor = scene.CreateGameObject("floor");
        // The floor is one unit thick and centred at -0.5, which puts its top face at y = 0.
        floor->transform()->SetPosition({0, -0.5f, 0});
        floor->AddComponent<BoxCollider>()->SetSize({10, 1, 10});
        crate = scene.CreateGameObject("crate");
        crate->transform()->SetPosition({0, 0.6f, 0});
        crate->AddComponent<BoxCollider>();
        crate->AddComponent<Rigidbody>();
    }
    void Run(int steps) {
        for (int i = 0; i < steps; ++i) engine.Tick(0.02f);
    }
};

}  // namespace

TEST_F(ContactRelayTest, EachContactMomentReachesItsCallbackWithTheOtherSide) {
    auto* relay = crate->AddComponent<ContactRelay>();
    std::vector<std::string> moments;
    std::string other;
    // Adding the relay before the first tick means the landing itself is seen. It sits on the
    // crate, so the collision's gameObject is the floor.
    relay->ContactBeginCallback = [&](const Collision& c) {
        moments.push_back("begin");
        other = c.gameObject->name;
    };
    relay->ContactStayCallback = [&](const Collision&) {
        // Repeated stays collapse into one entry, so 40 steps still leave just "begin", "stay".
        // Calling back() needs a non-empty list, which holds because begin comes first.
        if (moments.back() != "stay") moments.push_back("stay");
    };
    relay->ContactEndCallback = [&](const Collision&) { moments.push_back("end"); };
    Run(40);
    // ASSERT ends the test here if entries are missing, before moments[0] and moments[1] are read.
    ASSERT_GE(moments.size(), 2u);
    EXPECT_EQ(moments[0], "begin");
    EXPECT_EQ(moments[1], "stay");
    EXPECT_EQ(other, "floor");

    crate->transform()->SetPosition({0, 5, 0});
    Run(2);
    EXPECT_EQ(moments.back(), "end");
}

// Uses the same landing, rest and lift as the test above, so contacts occur while every callback
// is unassigned. Reaching the end is the whole check.
TEST_F(ContactRelayTest, WithNoCallbacksContactsAreIgnored) {
    crate->AddComponent<ContactRelay>();
    Run(40);
    crate->transform()->SetPosition({0, 5, 0});
    Run(2);
    SUCCEED();
}
