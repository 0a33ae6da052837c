// A value field reads and writes either its inline value or the shared variable it names.
#include <gtest/gtest.h>

#include "common/channels/ValueRef.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"

using namespace engine;
using namespace Korvane;

// Exercises a field that holds either its own value or a link to a shared variable, with the same
// Value and SetValue calls in both modes. Writes to a linked field go to the variable and notify
// its listeners, while inline writes stay in the field. Assigning a plain value keeps the current
// mode, and assigning a variable's address switches to shared. Since a linked field names the
// variable by address, each test declares the variable before the field.
TEST(ValueRefTest, AnInlineValueIsReadAndWrittenInPlace) {
    FloatValueRef range = 2.5f;
    EXPECT_FALSE(range.IsShared());
    EXPECT_EQ(range.Value(), 2.5f);
    range.SetValue(4.0f);
    EXPECT_EQ(range.Value(), 4.0f);
    // A default field is inline and starts at zero.
    IntValueRef level;
    EXPECT_EQ(level.Value(), 0);
}

TEST(ValueRefTest, ASharedValueReadsAndWritesTheVariableAndNotifiesItsListeners) {
    IntVariable currentLevel(4);
    int heard = 0;
    currentLevel.AddListener([&](int value) { heard = value; });
    IntValueRef field = &currentLevel;
    ASSERT_TRUE(field.IsShared());
    EXPECT_EQ(field.Value(), 4);

    field.SetValue(5);
    EXPECT_EQ(currentLevel.Value(), 5);
    EXPECT_EQ(heard, 5);

    currentLevel.SetValue(9);  // another writer: the field sees it
    EXPECT_EQ(field.Value(), 9);
}

TEST(ValueRefTest, AssigningAValueWritesItAndAssigningAVariableBindsTheField) {
    IntVariable currentLevel(4);
    int notified = 0;
    // Attached before the field is bound, so it would also count a notification caused by binding.
    // Only the write of 4 + 1 = 5 changes the variable, which gives a count of 1.
    currentLevel.AddListener([&] { ++notified; });
    IntValueRef field = 2;
    field = 3;  // inline: changes the inline value
    EXPECT_EQ(field.Value(), 3);
    field = &currentLevel;
    EXPECT_EQ(field.Value(), 4);
    field = field.Value() + 1;  // shared: writes through instead of unbinding
    EXPECT_TRUE(field.IsShared());
    EXPECT_EQ(currentLevel.Value(), 5);
    EXPECT_EQ(notified, 1);
}

TEST(ValueRefTest, SwitchingBetweenInlineAndSharedKeepsEachSidesValue) {
    Vector3Variable shared(Vector3(1, 2, 3));
    Vector3ValueRef field = Vector3(7, 7, 7);
    field.UseShared(&shared);
    EXPECT_EQ(field.Value(), Vector3(1, 2, 3));
    // Drops the link and sets the inline value in one step, so the write that follows lands in the
    // field.
    field.UseInline(Vector3(0, 1, 0));
    field.SetValue(Vector3(0, 2, 0));
    EXPECT_EQ(field.Value(), Vector3(0, 2, 0));
    EXPECT_EQ(shared.Value(), Vector3(1, 2, 3)) << "an inline write must not reach the variable";
    // Binding to null is accepted and leaves the field inline.
    field.UseShared(nullptr);
    EXPECT_FALSE(field.IsShared());
}

TEST(ValueRefTest, AnObjectFieldReadsEmptyOnceItsObjectIsDestroyed) {
    Engine engine;
    GameObject* target = engine.activeScene().CreateGameObject("target");
    // The object is held inline here and through a variable below, because the destroyed object
    // must read as empty along both paths.
    ObjectValueRef inlineField = target;
    ObjectVariable shared(target);
    ObjectValueRef sharedField = &shared;
    EXPECT_EQ(inlineField.Value().Get(), target);
    EXPECT_EQ(sharedField.Value().Get(), target);
    DestroyImmediate(target);
    EXPECT_FALSE(inlineField.Value());
    EXPECT_FALSE(sharedField.Value());
}
