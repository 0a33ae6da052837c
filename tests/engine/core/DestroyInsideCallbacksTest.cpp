// Objects and scenes destroyed at once from inside their own callbacks (Awake, OnDisable, OnDestroy, Update, a
// routine's first step): the engine's loops over components, children and scenes must not touch freed memory,
// and what was asked for still happens. Run under the address sanitizer these show any use after free.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Routine.h"

using namespace engine;

namespace {

// Every hook calls an optional action, and OnDestroy is counted.
class Hook : public Component {
public:
    // Shared by all Hooks, so the count can still be read after the hooks themselves are freed.
    static inline int destroyed = 0;
    std::function<void(Hook&)> onAwake, onUpdate, onDisable, onDestroy;
    int updates = 0;
    void Awake() override {
        // The action may free this Hook, so in each hook the call comes last and no member is read
        // after it.
        if (onAwake) onAwake(*this);
    }
    void Update() override {
        ++updates;
        if (onUpdate) onUpdate(*this);
    }
    void OnDisable() override {
        if (onDisable) onDisable(*this);
    }
    void OnDestroy() override {
        // Counted before the action runs, so an action sees its own hook already included; the
        // teardown test depends on this.
        ++destroyed;
        if (onDestroy) onDestroy(*this);
    }
};

// Overrides no hook; it serves to make an object's component list grow while that object is being
// destroyed.
class Plain : public Component {};

class DestroyInsideCallbacksTest : public ::testing::Test {
protected:
    // The count is static and would otherwise carry over from the test before, including hooks
    // that died with its engine.
    void SetUp() override { Hook::destroyed = 0; }
    void Frame() { engine.Tick(1 / 60.f); }
    Engine engine;
    // Initialised from engine, so it must stay declared after it.
    Scene& scene = engine.activeScene();
};

// Host dangles after the first line, so nothing below may use it. The co_await then suspends a
// routine whose owner no longer exists.
Routine DestroyHostThenWait(Component* host) {
    DestroyImmediate(host->gameObject());
    co_await WaitForNextFrame{};
}

}  // namespace

TEST_F(DestroyInsideCallbacksTest, ARoutineWhoseFirstStepDestroysItsHostEndsWithIt) {
    auto* host = scene.CreateGameObject("host")->AddComponent<Hook>();
    // The first step runs inside StartCoroutine, before any frame. As the host dies in that step
    // there is nothing left to run the routine, and the id returned is 0.
    EXPECT_EQ(host->StartCoroutine(DestroyHostThenWait(host)), 0u);
    EXPECT_EQ(scene.objectCount(), 0u);
    Frame();
    EXPECT_EQ(engine.routines().IsRunning(1), false);
}

TEST_F(DestroyInsideCallbacksTest, AnAwakeThatDestroysItsObjectStopsTheActivationOfTheRest) {
    GameObject* go = scene.CreateGameObject("a");
    // With the object inactive, AddComponent wakes nothing, which leaves time to set the actions
    // before SetActive(true) runs each Awake.
    go->SetActive(false);
    auto* first = go->AddComponent<Hook>();
    auto* second = go->AddComponent<Hook>();
    bool secondWoke = false;
    first->onAwake = [](Hook& self) { DestroyImmediate(self.gameObject()); };
    second->onAwake = [&](Hook&) { secondWoke = true; };
    go->SetActive(true);
    EXPECT_EQ(scene.objectCount(), 0u);
    EXPECT_FALSE(secondWoke);
}

// The child is destroyed while the parent's activation is still walking down to its children. The
// one object left in the scene is the parent, and it must end up active as if nothing had
// happened.
TEST_F(DestroyInsideCallbacksTest, AChildWhoseAwakeDestroysItselfLeavesItsParentActive) {
    GameObject* parent = scene.CreateGameObject("p");
    GameObject* child = scene.CreateGameObject("c", parent->transform());
    parent->SetActive(false);
    child->AddComponent<Hook>()->onAwake = [](Hook& self) { DestroyImmediate(self.gameObject()); };
    parent->SetActive(true);
    EXPECT_TRUE(parent->activeInHierarchy());
    EXPECT_EQ(parent->transform()->childCount(), 0);
    EXPECT_EQ(scene.objectCount(), 1u);
}

TEST_F(DestroyInsideCallbacksTest, AnAwakeThatDestroysItsOwnComponentStillWakesTheNextOne) {
    GameObject* go = scene.CreateGameObject("a");
    go->SetActive(false);
    // Frees only the component, so the list shrinks by one during the activation loop. A loop
    // stepping on by index alone would pass over the second hook, which has moved into the freed
    // place.
    go->AddComponent<Hook>()->onAwake = [](Hook& self) { DestroyImmediate(&self); };
    bool nextWoke = false;
    go->AddComponent<Hook>()->onAwake = [&](Hook&) { nextWoke = true; };
    go->SetActive(true);
    EXPECT_TRUE(nextWoke);
    EXPECT_EQ(go->components().size(), 2u);  // the transform and the second hook
}

TEST_F(DestroyInsideCallbacksTest, AnOnDisableThatDestroysASiblingAtOnceDuringTheObjectsDestruction) {
    GameObject* go = scene.CreateGameObject("a");
    auto* hook = go->AddComponent<Hook>();
    auto* sibling = go->AddComponent<Hook>();
    // The sibling is destroyed from within the destruction of its object. Its OnDestroy must run
    // for this call and not again when the object's own pass would reach it, hence 2 in all: hook
    // and sibling.
    hook->onDisable = [sibling](Hook&) { DestroyImmediate(sibling); };
    DestroyImmediate(go);
    EXPECT_EQ(scene.objectCount(), 0u);
    EXPECT_EQ(Hook::destroyed, 2);  // each OnDestroy once
}

TEST_F(DestroyInsideCallbacksTest, ComponentsAddedByOnDestroyGoWithTheirObjectAndLeaveNoUpdateBehind) {
    GameObject* go = scene.CreateGameObject("a");
    go->AddComponent<Hook>()->onDestroy = [](Hook& self) {
        for (int i = 0; i < 8; ++i) self.gameObject()->AddComponent<Plain>();
        // This Hook has no action of its own, so the chain ends here. Its OnDestroy still runs,
        // which makes the count 2.
        self.gameObject()->AddComponent<Hook>();  // an Update user: must leave the update list
    };
    DestroyImmediate(go);
    EXPECT_EQ(scene.objectCount(), 0u);
    EXPECT_EQ(Hook::destroyed, 2);
    Frame();  // an update list entry left behind would call into freed memory here
}

TEST_F(DestroyInsideCallbacksTest, AChildsOnDestroyThatDestroysItsParentAtOnceIsDropped) {
    GameObject* parent = scene.CreateGameObject("p");
    GameObject* child = scene.CreateGameObject("c", parent->transform());
    Ref<GameObject> parentRef(parent);
    // Asks for the destruction of an object that is already being destroyed: the parent takes its
    // child along, and the child's OnDestroy turns back to the parent. The second request must not
    // start the work again, so the child's hook is counted once.
    child->AddComponent<Hook>()->onDestroy = [parentRef](Hook&) { DestroyImmediate(parentRef.Get()); };
    DestroyImmediate(parent);
    EXPECT_EQ(scene.objectCount(), 0u);
    EXPECT_EQ(Hook::destroyed, 1);
}

TEST_F(DestroyInsideCallbacksTest, AnUpdateThatDestroysALaterObjectAtOnceSkipsItsUpdate) {
    auto* first = scene.CreateGameObject("a")->AddComponent<Hook>();
    auto* later = scene.CreateGameObject("b")->AddComponent<Hook>();
    Ref<Hook> laterRef(later);
    bool laterUpdated = false;
    later->onUpdate = [&](Hook&) { laterUpdated = true; };
    first->onUpdate = [laterRef](Hook&) {
        // On the second frame the object is already gone and the Ref reads empty; a raw pointer
        // captured here would dangle by then.
        if (laterRef) DestroyImmediate(laterRef->gameObject());
    };
    Frame();
    Frame();
    EXPECT_FALSE(laterUpdated);
    EXPECT_EQ(first->updates, 2);
}

// During a frame UnloadScene only marks the scene. The neighbour, which updates after the
// unloader, therefore still runs and still finds the scene by name; both hooks are destroyed
// before Tick returns.
TEST_F(DestroyInsideCallbacksTest, ASceneUnloadedFromItsOwnUpdateGoesAtTheEndOfTheFrame) {
    Scene& extra = engine.CreateScene("extra");
    auto* unloader = extra.CreateGameObject("a")->AddComponent<Hook>();
    auto* neighbour = extra.CreateGameObject("b")->AddComponent<Hook>();
    bool stillThereThisFrame = false;
    unloader->onUpdate = [&](Hook&) { engine.UnloadScene(extra); };
    neighbour->onUpdate = [&](Hook&) { stillThereThisFrame = engine.FindScene("extra") != nullptr; };
    Frame();
    EXPECT_TRUE(stillThereThisFrame);
    EXPECT_EQ(engine.FindScene("extra"), nullptr);
    EXPECT_EQ(Hook::destroyed, 2);
    // One more frame with the scene gone, so that anything still listed for update from it would
    // be called here.
    Frame();
}

TEST_F(DestroyInsideCallbacksTest, ASceneUnloadedOutsideAFrameGoesAtOnce) {
    Scene& extra = engine.CreateScene("extra");
    extra.CreateGameObject("a")->AddComponent<Hook>();
    engine.UnloadScene(extra);
    EXPECT_EQ(engine.FindScene("extra"), nullptr);
    EXPECT_EQ(Hook::destroyed, 1);
}

TEST_F(DestroyInsideCallbacksTest, AnObjectThatUnloadsItsOwnSceneAsItsSceneIsUnloadedTakesThatSceneToo) {
    Scene& outer = engine.CreateScene("outer");
    Scene& inner = engine.CreateScene("inner");
    inner.CreateGameObject("copy")->AddComponent<Hook>();
    // Starts a second unload while the first is still in progress, so the engine's scene list
    // changes under the outer call. Both hooks are counted, and only the active scene remains.
    outer.CreateGameObject("owner")->AddComponent<Hook>()->onDestroy = [&](Hook&) { engine.UnloadScene(inner); };
    engine.UnloadScene(outer);
    EXPECT_EQ(engine.FindScene("outer"), nullptr);
    EXPECT_EQ(engine.FindScene("inner"), nullptr);
    EXPECT_EQ(Hook::destroyed, 2);
    EXPECT_EQ(engine.scenes().size(), 1u);
    Frame();
}

TEST(EngineTeardown, AnObjectMadeInTheActiveSceneByAnOnDestroyDuringTeardownIsDestroyedToo) {
    // Taken before the engine exists, so that equality at the end means every object made in
    // between is gone.
    const size_t liveBefore = ObjectRegistry::LiveCount();
    Hook::destroyed = 0;
    {
        // The inner block ends the engine's life before the checks; its destructor is what runs
        // OnDestroy.
        Engine engine;
        engine.activeScene().CreateGameObject("a")->AddComponent<Hook>()->onDestroy = [](Hook&) {
            // True for the first hook, whose own count is already in. The engine and its active
            // scene must still be usable at this point of the teardown, and the late object must
            // be picked up by it too.
            if (Hook::destroyed == 1) Engine::Get().activeScene().CreateGameObject("late")->AddComponent<Hook>();
        };
    }
    EXPECT_EQ(Hook::destroyed, 2);
    EXPECT_EQ(ObjectRegistry::LiveCount(), liveBefore);
}
