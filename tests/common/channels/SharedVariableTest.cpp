// Shared variables notify their listeners exactly when a write changes the value.
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "common/channels/SharedVariable.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"

using namespace engine;
using namespace Korvane;

namespace {

// Checks when a shared variable tells its listeners about a write: when the new value differs from
// the one held, and not otherwise. A template helper runs the same three writes for each value
// type, and the remaining tests cover destroyed objects, owners, tokens, order and listeners that
// write back. Listeners may take the new value or nothing. Notification happens inside the write,
// so results can be checked as soon as it returns.
class Watcher : public Component {
public:
    int changes = 0;
    void OnChanged() { ++changes; }
};

// Writes `same` (equal to the initial value) then `different`, and checks who heard what.
template <class T>
void ExpectNotifiesOnlyOnChange(const char* what, T initial, T same, T different) {
    SCOPED_TRACE(what);
    SharedVariable<T> variable(initial);
    std::vector<T> heard;
    variable.AddListener([&](const T& value) { heard.push_back(value); });

    variable.SetValue(same);
    EXPECT_TRUE(heard.empty()) << "writing the value already held must notify nobody";

    variable.SetValue(different);
    ASSERT_EQ(heard.size(), 1u);
    // SameValue is used in place of == because NaN is not equal to itself, and the row that ends
    // in NaN would fail with an ordinary comparison.
    EXPECT_TRUE(SameValue(heard[0], different));
    EXPECT_TRUE(SameValue(variable.Value(), different));

    // A second write of the new value must stay quiet as well, so the count remains at 1. In the
    // row that changes 2 to NaN this writes NaN over NaN.
    variable.SetValue(different);
    EXPECT_EQ(heard.size(), 1u);
}

class SharedVariableTest : public ::testing::Test {
protected:
    Engine engine;
    Scene& scene = engine.activeScene();
};

}  // namespace

TEST_F(SharedVariableTest, AWriteNotifiesOnlyWhenItChangesTheValue) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    ExpectNotifiesOnlyOnChange<bool>("bool", false, false, true);
    ExpectNotifiesOnlyOnChange<int>("int", 3, 3, 4);
    ExpectNotifiesOnlyOnChange<int>("int to zero", 7, 7, 0);
    // The next float above 1.5 is the smallest possible change, so a comparison with a tolerance
    // would miss it and fail this row.
    ExpectNotifiesOnlyOnChange<float>("float compares exactly", 1.5f, 1.5f, std::nextafter(1.5f, 2.0f));
    // The two zeros differ in their bits but compare equal, so a bytewise comparison would notify
    // here and fail.
    ExpectNotifiesOnlyOnChange<float>("negative zero is zero", 0.0f, -0.0f, 1.0f);
    ExpectNotifiesOnlyOnChange<float>("NaN written again is quiet", nan, nan, 0.0f);
    ExpectNotifiesOnlyOnChange<float>("NaN is a change from a number", 2.0f, 2.0f, nan);
    // Only y differs, by a single float step, so each component has to be compared exactly.
    ExpectNotifiesOnlyOnChange<Vector2>("Vector2", {1, 2}, {1, 2}, {1, std::nextafter(2.0f, 3.0f)});
    ExpectNotifiesOnlyOnChange<Vector3>("Vector3 x", {1, 2, 3}, {1, 2, 3}, {-1, 2, 3});
    ExpectNotifiesOnlyOnChange<Vector3>("Vector3 z", {1, 2, 3}, {1, 2, 3}, {1, 2, 3.5f});

    GameObject* a = scene.CreateGameObject("a");
    GameObject* b = scene.CreateGameObject("b");
    // Objects are compared by identity, and the two rows below cover the moves to and from an
    // empty reference.
    ExpectNotifiesOnlyOnChange<Ref<GameObject>>("object", a, a, b);
    ExpectNotifiesOnlyOnChange<Ref<GameObject>>("object to empty", a, a, nullptr);
    ExpectNotifiesOnlyOnChange<Ref<GameObject>>("empty to object", nullptr, nullptr, b);
}

TEST_F(SharedVariableTest, ADestroyedObjectCountsAsEmpty) {
    GameObject* level = scene.CreateGameObject("level");
    ObjectVariable current(level);
    int changes = 0;
    current.AddListener([&] { ++changes; });
    DestroyImmediate(level);
    EXPECT_FALSE(current.Value());
    // The destroyed object already reads as empty, so writing null is no change and the listener
    // stays silent. Writing a live object afterwards is a change and brings the count to 1.
    current.SetValue(nullptr);
    EXPECT_EQ(changes, 0);
    GameObject* next = scene.CreateGameObject("next");
    current.SetValue(next);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(current.Value().Get(), next);
}

TEST_F(SharedVariableTest, ListenersHearTheNewValueInAttachmentOrder) {
    IntVariable position(4);
    std::vector<std::string> heard;
    position.AddListener([&](int value) { heard.push_back("first " + std::to_string(value)); });
    position.AddListener([&](int value) { heard.push_back("second " + std::to_string(value)); });
    // Plain assignment notifies just as SetValue does.
    position = 2;
    EXPECT_EQ(heard, (std::vector<std::string>{"first 2", "second 2"}));
}

TEST_F(SharedVariableTest, AListenerIsDroppedWithItsOwner) {
    BoolVariable started;
    Watcher* watcher = scene.CreateGameObject("w")->AddComponent<Watcher>();
    started.AddListener(watcher, &Watcher::OnChanged);
    started.SetValue(true);
    EXPECT_EQ(watcher->changes, 1);

    Destroy(watcher->gameObject());
    engine.Tick(1 / 60.f);
    started.SetValue(false);  // the watcher is gone: nothing may touch it
    // The write above was a real change from true to false, and after it the dead owner's entry is
    // no longer counted.
    EXPECT_EQ(started.ListenerCount(), 0);
}

TEST_F(SharedVariableTest, AListenerThatWritesAgainLeavesEveryoneWithTheNewestValue) {
    IntVariable counter(0);
    // Starts at -1, a value the variable never takes, so a listener that was not called would
    // show.
    std::vector<int> lastSeen(2, -1);
    // The first listener clamps the value; the second must not be left believing the unclamped one.
    counter.AddListener([&](int value) {
        lastSeen[0] = value;
        // Writing 15 calls this listener, which writes 10 from inside the notification. That
        // nested write calls it again with 10, where the test is false and the recursion ends.
        // Both listeners must finish on 10, whatever the outer notification still has to do.
        if (value > 10) counter.SetValue(10);
    });
    counter.AddListener([&](int value) { lastSeen[1] = value; });
    counter.SetValue(15);
    EXPECT_EQ(counter.Value(), 10);
    EXPECT_EQ(lastSeen, (std::vector<int>{10, 10}));
}

TEST_F(SharedVariableTest, AListenerRemovedByTokenHearsNoMoreWrites) {
    FloatVariable speed(1.0f);
    int heard = 0;
    ListenerToken token = speed.AddListener([&] { ++heard; });
    speed.SetValue(2.0f);
    EXPECT_TRUE(speed.RemoveListener(token));
    // The value still changes to 3 after the removal; only the notification is gone, so heard
    // stays at 1.
    speed.SetValue(3.0f);
    EXPECT_EQ(heard, 1);
    EXPECT_EQ(speed.Value(), 3.0f);
}

TEST_F(SharedVariableTest, AVariableIsAnEngineObjectWithAnIdAndAName) {
    IntVariable a;
    IntVariable b;
    a.name = "playerPosition";
    EXPECT_FALSE(a.GetInstanceID().IsNull());
    EXPECT_NE(a.GetInstanceID(), b.GetInstanceID());
    // A reference made from the variable resolves back to the same object, as it does for scene
    // objects.
    EXPECT_EQ(Ref<IntVariable>(&a).Get(), &a);
    EXPECT_EQ(a.Value(), 0);
}
