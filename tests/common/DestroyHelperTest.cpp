// Destroying a target now (end of frame) or later, with the component's own object as the fallback target.
#include <gtest/gtest.h>

#include "common/DestroyHelper.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/time/Time.h"

using namespace engine;

namespace {

// Members initialise from top to bottom: the scene needs engine, self needs the scene, and helper
// needs self. The tests watch objects through Ref, which turns false once its object is destroyed,
// where a raw pointer would tell nothing.
class DestroyHelperTest : public ::testing::Test {
protected:
    Engine engine;
    Scene& scene = engine.activeScene();
    GameObject* self = scene.CreateGameObject("self");
    DestroyHelper* helper = self->AddComponent<DestroyHelper>();
    Ref<GameObject> selfRef = self;
};

}  // namespace

TEST_F(DestroyHelperTest, DestroyRemovesTheTargetAtTheEndOfTheFrame) {
    Ref<GameObject> other = scene.CreateGameObject("other");
    helper->target = other;
    helper->Destroy();
    // Still alive right after the call, because removal waits for the end of the frame that the
    // next Tick runs.
    EXPECT_TRUE(other);
    engine.Tick(0.1f);
    EXPECT_FALSE(other);
    EXPECT_TRUE(selfRef);
}

TEST_F(DestroyHelperTest, WithNoTargetItDestroysItsOwnObject) {
    helper->Destroy();
    engine.Tick(0.1f);
    EXPECT_FALSE(selfRef);
}

TEST_F(DestroyHelperTest, ATargetAlreadyGoneFallsBackToItsOwnObjectFromThenOn) {
    GameObject* other = scene.CreateGameObject("other");
    helper->target = other;
    // The target is set but already destroyed when the delay starts, so the helper must replace it
    // with self, not merely skip it.
    DestroyImmediate(other);
    helper->DestroyDelayed(0.5f);
    EXPECT_EQ(helper->target.Get(), self);
    // Four ticks reach 0.4 s, short of the 0.5 s delay; two more reach 0.6 s. Neither check falls
    // exactly on 0.5, where float rounding could decide.
    for (int i = 0; i < 4; ++i) engine.Tick(0.1f);
    EXPECT_TRUE(selfRef);
    for (int i = 0; i < 2; ++i) engine.Tick(0.1f);
    EXPECT_FALSE(selfRef);
}

TEST_F(DestroyHelperTest, DestroyDelayedCountsGameTime) {
    Ref<GameObject> other = scene.CreateGameObject("other");
    helper->target = other;
    helper->DestroyDelayed(0.3f);
    // At scale 0, ten ticks add no game time, so the 0.3 s countdown stands still. Back at scale
    // 1, four ticks add 0.4 s and finish it.
    Time::SetTimeScale(0);
    for (int i = 0; i < 10; ++i) engine.Tick(0.1f);
    EXPECT_TRUE(other);
    Time::SetTimeScale(1);
    for (int i = 0; i < 4; ++i) engine.Tick(0.1f);
    EXPECT_FALSE(other);
}
