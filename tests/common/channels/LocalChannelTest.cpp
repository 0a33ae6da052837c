// A per-object channel: raised by its own object, with the same listener rules as a shared channel.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/channels/LocalChannel.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

using namespace engine;
using namespace Korvane;

namespace {

// Checks a channel that is itself a component on a game object, so it can be destroyed by one of
// its own listeners. Raise reaches the listeners attached to that one component and not those of
// another object's channel. Owners, tokens and order follow the same rules as for the other
// channels, and a raise has to end quietly once the channel's object is gone.
class Listener : public Component {
public:
    int heard = 0;
    void OnMoment() { ++heard; }
};

class LocalChannelTest : public ::testing::Test {
protected:
    Engine engine;
    Scene& scene = engine.activeScene();
    GameObject* racer = scene.CreateGameObject("racer");
    // The channel lives on the racer, so destroying the racer destroys the channel too. Both
    // pointers come from earlier members, which fixes the declaration order.
    LocalChannel* channel = racer->AddComponent<LocalChannel>();
};

}  // namespace

TEST_F(LocalChannelTest, RaiseCallsTheListenersOfThisObjectOnlyInOrder) {
    LocalChannel* other = scene.CreateGameObject("other")->AddComponent<LocalChannel>();
    std::vector<std::string> order;
    channel->AddListener([&] { order.push_back("a"); });
    channel->AddListener([&] { order.push_back("b"); });
    other->AddListener([&] { order.push_back("other"); });
    channel->Raise();
    EXPECT_EQ(order, (std::vector<std::string>{"a", "b"}));
}

TEST_F(LocalChannelTest, AListenerGoesWithItsOwnerAndCanBeRemoved) {
    Listener* keeper = racer->AddComponent<Listener>();
    Listener* doomed = scene.CreateGameObject("doomed")->AddComponent<Listener>();
    channel->AddListener(keeper, &Listener::OnMoment);
    ListenerToken token = channel->AddListener(doomed, &Listener::OnMoment);
    channel->Raise();
    EXPECT_EQ(doomed->heard, 1);

    Destroy(doomed->gameObject());
    // The queued destruction happens here, between the second listener's last call and the next
    // raise.
    engine.Tick(1 / 60.f);
    channel->Raise();
    EXPECT_EQ(keeper->heard, 2);
    // The entry went with its owner, so its token no longer removes anything.
    EXPECT_FALSE(channel->RemoveListener(token));
    EXPECT_EQ(channel->RemoveListener(keeper), 1);
    channel->Raise();
    EXPECT_EQ(keeper->heard, 2);
}

TEST_F(LocalChannelTest, AListenerThatDestroysTheChannelsObjectEndsTheRaiseSafely) {
    std::vector<std::string> order;
    // Nested raise first, so both the inner and the outer raise must stop without touching the freed channel.
    channel->AddListener([&] {
        order.push_back("outer");
        // The size is 1 only on the outermost call, so there is exactly one nested raise. It
        // records "outer" and "destroyer", and neither level gets as far as the third listener.
        if (order.size() == 1) channel->Raise();
    });
    channel->AddListener([&] {
        order.push_back("destroyer");
        // Two raises of this channel are on the stack when its object goes. After this the
        // fixture's racer and channel pointers are dangling, so nothing below may use them.
        DestroyImmediate(racer);
    });
    channel->AddListener([&] { order.push_back("never"); });
    channel->Raise();
    EXPECT_EQ(order, (std::vector<std::string>{"outer", "outer", "destroyer"}));
}
