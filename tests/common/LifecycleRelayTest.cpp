// Lifecycle moments turned into callback lists, in the engine's order.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/LifecycleRelay.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

using namespace engine;

namespace {

// The listeners append to moments through the captured fixture, so one list records the order
// across all callbacks. Members are destroyed in reverse, so moments goes before engine; the test
// that uses Make destroys its object while the list still exists.
class LifecycleRelayTest : public ::testing::Test {
protected:
    Engine engine;
    Scene& scene = engine.activeScene();
    std::vector<std::string> moments;

    // Listeners are attached inside the prefab's build function because "created" and "activated"
    // have already fired by the time Instantiate returns; adding them afterwards would miss both.
    GameObject* Make() {
        Prefab prefab{"relay", [this](GameObject& root) {
                          auto* relay = root.AddComponent<LifecycleRelay>();
                          relay->CreatedCallback.AddListener([this] { moments.push_back("created"); });
                          relay->ActivatedCallback.AddListener([this] { moments.push_back("activated"); });
                          relay->FirstFrameCallback.AddListener([this] { moments.push_back("first frame"); });
                          relay->DeactivatedCallback.AddListener([this] { moments.push_back("deactivated"); });
                          relay->DestroyedCallback.AddListener([this] { moments.push_back("destroyed"); });
                      }};
        return scene.Instantiate(prefab);
    }
};

}  // namespace

TEST_F(LifecycleRelayTest, EachMomentInvokesItsList) {
    GameObject* go = Make();
    EXPECT_EQ(moments, (std::vector<std::string>{"created", "activated"}));
    // Two ticks must still give a single "first frame", and the later reactivation must not repeat
    // it.
    engine.Tick(0.02f);
    engine.Tick(0.02f);
    go->SetActive(false);
    go->SetActive(true);
    // Destroying an active object deactivates it first, which accounts for the second
    // "deactivated" before "destroyed".
    Destroy(go);
    engine.Tick(0.02f);
    EXPECT_EQ(moments, (std::vector<std::string>{"created", "activated", "first frame", "deactivated", "activated",
                                                 "deactivated", "destroyed"}));
}

TEST_F(LifecycleRelayTest, EmptyListsAreFine) {
    GameObject* go = scene.CreateGameObject("bare");
    go->AddComponent<LifecycleRelay>();
    engine.Tick(0.02f);
    // Immediate destruction runs the teardown moments within this call, with no further tick
    // needed.
    DestroyImmediate(go);
    SUCCEED();
}
