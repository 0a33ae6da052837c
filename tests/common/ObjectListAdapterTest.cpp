// Putting objects into a shared list and taking them out through the adapter.
#include <gtest/gtest.h>

#include "common/ObjectListAdapter.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"

using namespace engine;

namespace {

// Checks an adapter component that edits a list held elsewhere, here by the fixture. The adapter
// starts with no objectList, so a test that expects edits must point it at list first; without
// that, Add and Remove have nothing to act on.
class ObjectListAdapterTest : public ::testing::Test {
protected:
    Engine engine;
    Scene& scene = engine.activeScene();
    ObjectListAdapter* adapter = scene.CreateGameObject("adapter")->AddComponent<ObjectListAdapter>();
    Korvane::ObjectList list;
};

}  // namespace

TEST_F(ObjectListAdapterTest, AddAndRemoveChangeTheList) {
    adapter->objectList = &list;
    GameObject* a = scene.CreateGameObject("a");
    GameObject* b = scene.CreateGameObject("b");
    adapter->Add(a);
    adapter->Add(b);
    ASSERT_EQ(list.Count(), 2);
    EXPECT_EQ(list[0].Get(), a);
    adapter->Remove(a);
    ASSERT_EQ(list.Count(), 1);
    // Removal closes the gap: b moves from index 1 to index 0.
    EXPECT_EQ(list[0].Get(), b);
    adapter->Remove(a);  // not there any more
    EXPECT_EQ(list.Count(), 1);
}

TEST_F(ObjectListAdapterTest, WithNoListBothDoNothing) {
    GameObject* a = scene.CreateGameObject("a");
    adapter->Add(a);
    adapter->Remove(a);
    EXPECT_EQ(list.Count(), 0);
}
