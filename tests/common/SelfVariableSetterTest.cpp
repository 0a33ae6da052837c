// Publishing its own object in a shared variable each time it becomes active.
#include <gtest/gtest.h>

#include "common/SelfVariableSetter.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

using namespace engine;

namespace {

// Checks a component that writes its own object into a shared variable on activation. Make
// instantiates a prefab whose setter points at the fixture's variable, and a listener counts the
// changes, so both the stored object and the number of notifications can be checked.
class SelfVariableSetterTest : public ::testing::Test {
protected:
    Engine engine;
    Scene& scene = engine.activeScene();
    Korvane::ObjectVariable variable;
    int notifications = 0;

    GameObject* Make(const std::string& name) {
        // The variable is assigned inside the build callback so that it is already there when the
        // new object first becomes active; Instantiate alone must cause the write.
        Prefab prefab{name, [this](GameObject& root) { root.AddComponent<SelfVariableSetter>()->objectVariable = &variable; }};
        return scene.Instantiate(prefab);
    }
};

}  // namespace

TEST_F(SelfVariableSetterTest, BecomingActiveWritesItsObjectAndNotifiesOnAChange) {
    variable.AddListener([this] { ++notifications; });
    GameObject* first = Make("first");
    EXPECT_EQ(variable.Value().Get(), first);
    EXPECT_EQ(notifications, 1);

    GameObject* second = Make("second");
    EXPECT_EQ(variable.Value().Get(), second);
    first->SetActive(false);
    first->SetActive(true);
    EXPECT_EQ(variable.Value().Get(), first);
    // One notification each for first, second and first again; switching first off adds none.
    EXPECT_EQ(notifications, 3);
    // Active again with the value already its own: no change, no notification.
    first->SetActive(false);
    first->SetActive(true);
    EXPECT_EQ(notifications, 3);
}

TEST_F(SelfVariableSetterTest, WithNoVariableItDoesNothing) {
    GameObject* go = scene.CreateGameObject("go");
    go->AddComponent<SelfVariableSetter>();
    go->SetActive(false);
    go->SetActive(true);
    EXPECT_FALSE(variable.Value());
}
