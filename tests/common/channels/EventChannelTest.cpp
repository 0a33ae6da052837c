// Event channels: every kind raises its listeners in order, and listeners go with their owners.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/channels/EventChannel.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

using namespace engine;
using namespace Korvane;

namespace {

// Checks that void, int, object and Vector2 channels pass their argument to listeners, which may
// be member functions with an owner or plain lambdas. Raise runs the listeners in attachment order
// before it returns, so the tests can compare the log straight afterwards. They also cover
// listeners that take no argument, that raise the channel again or attach more listeners during a
// raise, and that disappear with their owner. The fixture supplies one live handler in a scene,
// and every channel is local to its test.
class LevelHandler : public Component {
public:
    std::vector<std::string> log;
    void OnLevelLoad() { log.push_back("loaded"); }
    void StartLoadingLevel(int index) { log.push_back("load " + std::to_string(index)); }
    void OnPlayerHitTarget(GameObject* target) { log.push_back("hit " + target->name); }
};

class EventChannelTest : public ::testing::Test {
protected:
    Engine engine;
    Scene& scene = engine.activeScene();
    // Built from the scene reference, so it must stay declared after the engine and the scene.
    LevelHandler* handler = scene.CreateGameObject("handler")->AddComponent<LevelHandler>();
};

}  // namespace

TEST_F(EventChannelTest, EachKindDeliversItsArgumentToMemberHandlers) {
    VoidChannel loaded;
    IntChannel dataLoaded;
    ObjectChannel hitTarget;
    Vector2Channel moved;
    loaded.AddListener(handler, &LevelHandler::OnLevelLoad);
    dataLoaded.AddListener(handler, &LevelHandler::StartLoadingLevel);
    hitTarget.AddListener(handler, &LevelHandler::OnPlayerHitTarget);
    Vector2 heard{};
    // Attached without an owner, so it belongs to no object's lifetime. The captured local must
    // outlive the raise, which it does within this test.
    moved.AddListener([&](Vector2 v) { heard = v; });

    GameObject* target = scene.CreateGameObject("target");
    loaded.Raise();
    dataLoaded.Raise(3);
    hitTarget.Raise(target);
    moved.Raise({0.5f, -2});
    EXPECT_EQ(handler->log, (std::vector<std::string>{"loaded", "load 3", "hit target"}));
    EXPECT_EQ(heard, Vector2(0.5f, -2));
}

TEST_F(EventChannelTest, AHandlerMayIgnoreTheChannelsArgument) {
    IntChannel requestLevel;
    requestLevel.AddListener(handler, &LevelHandler::OnLevelLoad);
    int plain = 0;
    requestLevel.AddListener([&] { ++plain; });
    // Neither listener takes a parameter, so the 5 is dropped for both and each still runs once.
    requestLevel.Raise(5);
    EXPECT_EQ(handler->log, (std::vector<std::string>{"loaded"}));
    EXPECT_EQ(plain, 1);
}

TEST_F(EventChannelTest, ListenersRunInAttachmentOrderAndADestroyedOwnerIsNeverCalled) {
    VoidChannel onLevelLoaded;
    std::vector<std::string> order;
    LevelHandler* doomed = scene.CreateGameObject("doomed")->AddComponent<LevelHandler>();
    onLevelLoaded.AddListener([&] { order.push_back("wiring"); });
    onLevelLoaded.AddListener(doomed, [&] { order.push_back("doomed"); });
    onLevelLoaded.AddListener(handler, [&] { order.push_back("handler"); });
    onLevelLoaded.Raise();
    // Shows that the doomed listener does run while its owner lives, so its absence further down
    // comes from the destruction.
    EXPECT_EQ(order, (std::vector<std::string>{"wiring", "doomed", "handler"}));

    order.clear();
    Destroy(doomed->gameObject());
    // Destroy only queues the object; the tick carries the destruction out before the next raise.
    engine.Tick(1 / 60.f);
    onLevelLoaded.Raise();
    EXPECT_EQ(order, (std::vector<std::string>{"wiring", "handler"}));
}

TEST_F(EventChannelTest, AListenerMayRaiseTheChannelAgain) {
    // The level flow: a request answered by a handler that raises the next request until the count runs out.
    IntChannel request;
    std::vector<int> seen;
    request.AddListener([&](int n) {
        seen.push_back(n);
        // Each raise runs inside the listener that made it, so 3 leads to 2, 1 and 0, and the
        // calls then unwind. The test for n > 0 is what ends the recursion.
        if (n > 0) request.Raise(n - 1);
    });
    request.Raise(3);
    EXPECT_EQ(seen, (std::vector<int>{3, 2, 1, 0}));
}

TEST_F(EventChannelTest, AListenerAttachedDuringARaiseIsCalledFromTheNextRaise) {
    VoidChannel channel;
    int late = 0;
    channel.AddListener([&] {
        // The count is 1 only during the first raise and 2 from then on, so one extra listener is
        // attached. It misses the raise that added it, leaving late at 0, and hears the next,
        // making it 1.
        if (channel.ListenerCount() == 1) channel.AddListener([&] { ++late; });
    });
    channel.Raise();
    EXPECT_EQ(late, 0);
    channel.Raise();
    EXPECT_EQ(late, 1);
}

TEST_F(EventChannelTest, AnOwnerRemovesItsListenersByItself) {
    VoidChannel channel;
    channel.AddListener(handler, &LevelHandler::OnLevelLoad);
    channel.AddListener(handler, &LevelHandler::OnLevelLoad);
    // Attaching the same method twice makes two separate entries, and removal by owner takes both
    // and returns how many went.
    EXPECT_EQ(channel.RemoveListener(handler), 2);
    channel.Raise();
    EXPECT_TRUE(handler->log.empty());
}
