// Both rotators turn their object about its own axes by degrees per second of game time.
#include <gtest/gtest.h>

#include "common/AutoRotator.h"
#include "common/Rotator.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/time/Time.h"

using namespace engine;

namespace {

class RotatorTest : public ::testing::Test {
protected:
    Engine engine;
    Scene& scene = engine.activeScene();
    GameObject* parent = scene.CreateGameObject("parent");

    // The object starts tilted a quarter turn about z under a parent turned a quarter about y, so "its own axes"
    // differ from the world's and from the parent's.
    GameObject* MakeChild() {
        GameObject* go = scene.CreateGameObject("spinner", parent->transform());
        go->transform()->SetLocalEulerAngles({0, 0, 90});
        return go;
    }
    void SetUp() override { parent->transform()->SetLocalEulerAngles({0, 90, 0}); }
};

}  // namespace

TEST_F(RotatorTest, BothTurnAboutTheirOwnAxesAtTheirRate) {
    GameObject* a = MakeChild();
    a->AddComponent<Rotator>()->_rot = {0, 90, 0};
    GameObject* b = MakeChild();
    b->AddComponent<AutoRotator>()->Speed = {0, 90, 0};
    const Quaternion start = a->transform()->rotation();
    for (int i = 0; i < 4; ++i) engine.Tick(0.25f);
    // One second at 90 degrees per second about the object's own up axis.
    const Quaternion expected = start * EulerToQuaternion({0, 90, 0});
    EXPECT_NEAR(AngleBetween(a->transform()->rotation(), expected), 0, 0.05f);
    EXPECT_NEAR(AngleBetween(b->transform()->rotation(), expected), 0, 0.05f);
}

TEST_F(RotatorTest, NeitherTurnsWhileTheGameIsPaused) {
    GameObject* a = MakeChild();
    a->AddComponent<Rotator>()->_rot = {30, 0, 0};
    GameObject* b = MakeChild();
    b->AddComponent<AutoRotator>()->Speed = {30, 0, 0};
    const Quaternion start = a->transform()->rotation();
    Time::SetTimeScale(0);
    for (int i = 0; i < 4; ++i) engine.Tick(0.25f);
    EXPECT_NEAR(AngleBetween(a->transform()->rotation(), start), 0, 0.01f);
    EXPECT_NEAR(AngleBetween(b->transform()->rotation(), start), 0, 0.01f);
}
