// A scene reference reads as its scene's name.
#include <gtest/gtest.h>

#include <string>

#include "common/SceneField.h"

// Checks that a scene reference converts to a string equal to its scene's name, and that the two
// serialization hooks leave that name unchanged.
TEST(SceneFieldTest, ReadsAsItsSceneNameAndIsEmptyByDefault) {
    const SceneField empty;
    const std::string emptyName = empty;
    EXPECT_EQ(emptyName, "");

    SceneField field("Simulation");
    field.OnBeforeSerialize();
    field.OnAfterDeserialize();
    const std::string& name = field;
    EXPECT_EQ(name, "Simulation");
    EXPECT_EQ(field.SceneName(), "Simulation");
}
