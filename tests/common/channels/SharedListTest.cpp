// Shared lists: count, indexer, add, remove, clear and membership, with objects found by identity.
#include <gtest/gtest.h>

#include <vector>

#include "common/channels/SharedList.h"
#include "engine/core/Engine.h"
#include "engine/core/Prefab.h"
#include "engine/core/Scene.h"

using namespace engine;
using namespace Korvane;

namespace {

// Exercises the shared lists over ints, scene objects and templates, mostly by changing a list and
// reading it back through its count, indexer and searches. Order is kept by every operation
// tested, and a removal takes one entry. Object entries behave as references: when the object is
// destroyed the entry stays in the list but reads as empty, so callers must test an entry before
// using it.
std::vector<int> Items(const IntList& list) { return list.Items(); }

}  // namespace

TEST(SharedListTest, IntListOperationsKeepOrderAndRemoveOnlyTheFirstMatch) {
    struct Case {
        const char* what;
        std::vector<int> start;
        int removed;
        bool found;
        std::vector<int> after;
    };
    // Each row gives the starting items, the value to remove, whether it is found and what is
    // left. Removing 3 from 3, 4, 3 leaves 4, 3: the first match goes and the later one stays. A
    // missing value or an empty list gives false and no change.
    const Case cases[] = {
        {"middle item", {2, 1, 5}, 1, true, {2, 5}},
        {"first of two equal items", {3, 4, 3}, 3, true, {4, 3}},
        {"missing item", {2, 1}, 7, false, {2, 1}},
        {"empty list", {}, 0, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        IntList list(c.start);
        EXPECT_EQ(list.Remove(c.removed), c.found);
        EXPECT_EQ(Items(list), c.after);
        EXPECT_EQ(list.Count(), static_cast<int>(c.after.size()));
    }
}

TEST(SharedListTest, AddIndexContainsAndClear) {
    IntList skippable;
    skippable.Add(2);
    skippable.Add(1);
    ASSERT_EQ(skippable.Count(), 2);
    EXPECT_EQ(skippable[0], 2);
    EXPECT_EQ(skippable[1], 1);
    EXPECT_TRUE(skippable.Contains(1));
    EXPECT_FALSE(skippable.Contains(0));
    EXPECT_EQ(skippable.IndexOf(1), 1);
    // The indexer gives access to the stored item itself, so assigning through it replaces the
    // entry in place.
    skippable[1] = 8;
    EXPECT_EQ(skippable[1], 8);
    skippable.Clear();
    EXPECT_EQ(skippable.Count(), 0);
    EXPECT_FALSE(skippable.Contains(2));
}

TEST(SharedListTest, AnObjectListFindsObjectsByIdentityAndADestroyedOneReadsEmpty) {
    Engine engine;
    Scene& scene = engine.activeScene();
    GameObject* a = scene.CreateGameObject("a");
    GameObject* b = scene.CreateGameObject("b");
    ObjectList racers;
    racers.Add(a);
    racers.Add(b);
    EXPECT_TRUE(racers.Contains(b));
    EXPECT_TRUE(racers.Remove(a));
    EXPECT_FALSE(racers.Contains(a));
    // With a removed, b has moved down from index 1 to index 0.
    EXPECT_EQ(racers[0].Get(), b);

    DestroyImmediate(b);
    EXPECT_EQ(racers.Count(), 1) << "the list keeps its entry";
    EXPECT_FALSE(racers[0]);
    // The entry for the destroyed object compares equal to null, so a search for null finds it
    // although null was never added.
    EXPECT_TRUE(racers.Contains(nullptr));
}

TEST(SharedListTest, ATemplateListHoldsTemplatesInPlayOrder) {
    // The templates are added by address, so they are declared before the list and outlive it.
    // IndexOf finds them by that address too.
    const Prefab first{"level-01", nullptr};
    const Prefab second{"level-02", nullptr};
    TemplateList levelSet;
    levelSet.Add(&first);
    levelSet.Add(&second);
    ASSERT_EQ(levelSet.Count(), 2);
    EXPECT_EQ(levelSet[1]->name, "level-02");
    EXPECT_EQ(levelSet.IndexOf(&first), 0);
}
