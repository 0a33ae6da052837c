// Writes and raises are per-frame work: once wired, they must not touch the heap.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "common/channels/ChannelRef.h"
#include "common/channels/EventChannel.h"
#include "common/channels/LocalChannel.h"
#include "common/channels/SharedVariable.h"
#include "common/channels/ValueRef.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "support/AllocationCounter.h"

using namespace engine;
using namespace Korvane;

namespace {

// Kept even so that Wire splits the listeners equally, five of each kind.
constexpr int kListeners = 10;
constexpr int kRounds = 100;

// The handlers only do arithmetic, so an allocation counted during a raise cannot come from them.
class Sink : public Component {
public:
    long long sum = 0;
    void OnInt(int value) { sum += value; }
    void OnAny() { ++sum; }
};

// Each test wires its listeners first and then compares the allocation counter before and after
// the work. Setup such as creating objects and adding listeners may allocate freely, as it stays
// outside the counted span.
class NoAllocationTest : public ::testing::Test {
protected:
    Engine engine;
    Scene& scene = engine.activeScene();
    Sink* owner = scene.CreateGameObject("owner")->AddComponent<Sink>();
    long long counter = 0;

    // Half the listeners bound to a live owner, half without one, so both checks run.
    template <class Target>
    void Wire(Target& target) {
        // Even indices bind to owner and odd ones have no owner. Both forms take no argument, so
        // the same wiring fits variables, channels and callback lists.
        for (int i = 0; i < kListeners; ++i) {
            if (i % 2 == 0)
                target.AddListener(owner, &Sink::OnAny);
            else
                target.AddListener([this] { ++counter; });
        }
    }

    // Allocations made by `rounds` calls of `work` after one call to warm up.
    static long long AllocationsDuring(const std::function<void(int)>& work) {
        // The warm-up call takes index 0 and absorbs one-time allocations. The counter is read
        // after it, so only rounds 1 to 100 count. The std::function is built before entry and is
        // not counted either.
        work(0);
        const long long before = counting::Allocations();
        for (int i = 1; i <= kRounds; ++i) work(i);
        return counting::Allocations() - before;
    }
};

}  // namespace

TEST_F(NoAllocationTest, ChangingWritesOfEveryVariableKindAllocateNothing) {
    IntVariable intVar;
    FloatVariable floatVar;
    BoolVariable boolVar;
    Vector3Variable vectorVar;
    ObjectVariable objectVar;
    Wire(intVar);
    Wire(floatVar);
    Wire(boolVar);
    Wire(vectorVar);
    Wire(objectVar);
    GameObject* objects[2] = {scene.CreateGameObject("a"), scene.CreateGameObject("b")};
    // Bound to intVar, so writes through field reach the same variable and its listeners.
    IntValueRef field = &intVar;

    EXPECT_EQ(AllocationsDuring([&](int i) {
                  // Every write must change the value, since the test is about changing writes. In
                  // round 3 intVar goes from -2 to 3, then field takes it to -3; the bool and the
                  // object alternate with the parity of i.
                  intVar.SetValue(i);
                  field.SetValue(-i);
                  floatVar.SetValue(static_cast<float>(i) * 0.5f);
                  boolVar.SetValue(i % 2 == 0);
                  vectorVar.SetValue(Vector3(static_cast<float>(i), 0, 1));
                  objectVar.SetValue(objects[i % 2]);
              }),
              0);
    // Guards against an empty pass: zero allocations would prove nothing if no listener had run.
    EXPECT_GT(counter, 0);
}

TEST_F(NoAllocationTest, RaisingEveryChannelKindAllocatesNothing) {
    VoidChannel plain;
    IntChannel numbered;
    ObjectChannel objects;
    LocalChannel* local = scene.CreateGameObject("local")->AddComponent<LocalChannel>();
    VoidCallbackList callbacks;
    Wire(plain);
    Wire(numbered);
    // Adds an eleventh listener that receives the raised number, beside the ten that ignore it.
    numbered.AddListener(owner, &Sink::OnInt);
    Wire(objects);
    Wire(*local);
    Wire(callbacks);
    // Refers to plain, so each round raises that channel twice, once directly and once through the
    // reference.
    ChannelRef field = &plain;

    EXPECT_EQ(AllocationsDuring([&](int i) {
                  plain.Raise();
                  field.Raise();
                  numbered.Raise(i);
                  objects.Raise(owner->gameObject());
                  local->Raise();
                  callbacks.Invoke();
              }),
              0);
}

TEST_F(NoAllocationTest, DroppingTheListenersOfADestroyedOwnerDuringARaiseAllocatesNothing) {
    VoidChannel channel;
    Sink* doomed = scene.CreateGameObject("doomed")->AddComponent<Sink>();
    for (int i = 0; i < kListeners; ++i) channel.AddListener(doomed, &Sink::OnAny);
    Wire(channel);
    // Destruction completes in the tick, before counting starts, so the raise meets listeners
    // whose owner is already gone.
    Destroy(doomed->gameObject());
    engine.Tick(1 / 60.f);
    // Counted by hand because the warm-up in AllocationsDuring would drop the dead listeners
    // before the count began.
    const long long before = counting::Allocations();
    channel.Raise();
    EXPECT_EQ(counting::Allocations() - before, 0);
    // Of the 20 listeners added, the ten bound to doomed are gone and the ten from Wire remain.
    EXPECT_EQ(channel.ListenerCount(), kListeners);
}
