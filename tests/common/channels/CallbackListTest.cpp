// Handler lists: order, owners, changes made while the list is being invoked, nested invocations.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/channels/CallbackList.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"

using namespace engine;
using Korvane::CallbackList;
using Korvane::ListenerToken;

namespace {

// Exercises CallbackList as a list that changes under its own feet: handlers attach, remove,
// destroy owners or invoke again while an invocation is still running. Each test builds a local
// list, attaches lambdas or Handler methods, invokes, and compares the recorded order with an
// exact expected sequence. Handlers attached with an owner stop being called once that owner is
// destroyed, while those without one stay until removed. Removal goes by token, by owner or for
// the whole list, and takes effect at once, even for an invocation already under way. Additions
// wait for the next invocation.
class Handler : public Component {
public:
    std::vector<float> received;
    int calls = 0;
    void OnValue(float value) { received.push_back(value); }
    void OnMoment() { ++calls; }
};

// "a0", "b1": which handler ran, at which nesting depth.
std::string Label(char handler, int depth) { return std::string{handler, static_cast<char>('0' + depth)}; }

class CallbackListTest : public ::testing::Test {
protected:
    Engine engine;
    // Members are initialised in declaration order, so the engine has to stay above this
    // reference, which is taken from its active scene.
    Scene& scene = engine.activeScene();
    std::vector<std::string> calls;

    Handler* MakeHandler(const std::string& name) { return scene.CreateGameObject(name)->AddComponent<Handler>(); }
    // The returned closure keeps its own copy of the label but reaches the calls vector through
    // the fixture. That holds because each list is local to a test body and is gone before the
    // fixture is.
    auto Record(std::string label) {
        return [this, label = std::move(label)] { calls.push_back(label); };
    }
};

}  // namespace

TEST_F(CallbackListTest, HandlersRunInAttachmentOrderWithOrWithoutAnOwner) {
    CallbackList<> list;
    Handler* owner = MakeHandler("owner");
    list.AddListener(Record("a"));
    list.AddListener(owner, Record("b"));
    list.AddListener(Record("c"));
    list.Invoke();
    list.Invoke();
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "b", "c", "a", "b", "c"}));
}

TEST_F(CallbackListTest, HandlersReceiveTheArgumentsOrMayIgnoreThem) {
    CallbackList<float> list;
    Handler* handler = MakeHandler("h");
    list.AddListener(handler, &Handler::OnValue);
    list.AddListener(handler, &Handler::OnMoment);
    float seen = 0;
    list.AddListener([&](float value) { seen = value; });
    list.Invoke(2.5f);
    EXPECT_EQ(handler->received, (std::vector<float>{2.5f}));
    EXPECT_EQ(handler->calls, 1);
    EXPECT_EQ(seen, 2.5f);
}

TEST_F(CallbackListTest, AHandlerIsDroppedOnceItsOwnerIsDestroyedAtTheEndOfTheFrame) {
    CallbackList<> list;
    Handler* doomed = MakeHandler("doomed");
    Handler* survivor = MakeHandler("survivor");
    list.AddListener(doomed, &Handler::OnMoment);
    list.AddListener(survivor, &Handler::OnMoment);

    Destroy(doomed->gameObject());
    list.Invoke();  // destruction waits for the end of the frame: still alive now
    EXPECT_EQ(doomed->calls, 1);
    engine.Tick(1 / 60.f);

    // The survivor has already heard the invocation made before the tick, so the check compares
    // against a saved count: 1 before, 2 after.
    int survivorCallsBefore = survivor->calls;
    list.Invoke();
    EXPECT_EQ(survivor->calls, survivorCallsBefore + 1);
    // Only the survivor's entry is counted now; the entry of the destroyed owner no longer shows
    // up.
    EXPECT_EQ(list.ListenerCount(), 1);
}

TEST_F(CallbackListTest, AHandlerWhoseOwnerIsDestroyedByAnEarlierHandlerIsNotCalled) {
    CallbackList<> list;
    Handler* victim = MakeHandler("victim");
    // DestroyImmediate takes effect inside this handler, unlike Destroy, which waits for the tick.
    // The victim is therefore gone before its own entry is reached in the same invocation.
    list.AddListener([&] { DestroyImmediate(victim->gameObject()); });
    int victimCalls = 0;
    list.AddListener(victim, [&] { ++victimCalls; });
    list.AddListener(Record("after"));
    list.Invoke();
    EXPECT_EQ(victimCalls, 0);
    EXPECT_EQ(calls, (std::vector<std::string>{"after"}));
}

TEST_F(CallbackListTest, AHandlerAddedDuringAnInvocationWaitsForTheNextOne) {
    CallbackList<> list;
    list.AddListener([&] {
        calls.push_back("first");
        // The size is 1 only during the first invocation, so a single late handler is attached.
        // Without the guard each invocation would add another one, and later runs would record
        // more than one "late".
        if (calls.size() == 1) list.AddListener(Record("late"));
    });
    list.Invoke();
    EXPECT_EQ(calls, (std::vector<std::string>{"first"}));
    list.Invoke();
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "first", "late"}));
}

TEST_F(CallbackListTest, AHandlerRemovedDuringAnInvocationIsNotCalledLaterInIt) {
    struct Case {
        const char* what;
        bool byOwner;
    };
    for (const Case& c : {Case{"by token", false}, Case{"by owner", true}}) {
        SCOPED_TRACE(c.what);
        calls.clear();
        CallbackList<> list;
        Handler* owner = MakeHandler("owner");
        // Declared before the remover is attached because that lambda captures it by reference. It
        // gets its value only when the handler to be removed is attached, which must happen before
        // the first Invoke.
        ListenerToken token;
        std::vector<int> removedCounts;
        list.AddListener([&] {
            calls.push_back("remover");
            // Removal by owner gives a count and removal by token gives a bool, so the bool is
            // turned into an int to give both branches one type. Either way the first invocation
            // records 1 and the second, with nothing left to remove, records 0.
            removedCounts.push_back(c.byOwner ? list.RemoveListener(owner) : int{list.RemoveListener(token)});
        });
        token = list.AddListener(owner, Record("removed"));
        list.AddListener(Record("kept"));
        list.Invoke();
        list.Invoke();
        EXPECT_EQ(calls, (std::vector<std::string>{"remover", "kept", "remover", "kept"}));
        EXPECT_EQ(removedCounts, (std::vector<int>{1, 0}));
        // The remover and the "kept" handler remain out of the three attached.
        EXPECT_EQ(list.ListenerCount(), 2);
    }
}

TEST_F(CallbackListTest, AHandlerMayRemoveItselfWhileItRuns) {
    CallbackList<> list;
    // The handler needs its own token, which exists only after AddListener returns. Capturing this
    // variable by reference lets the handler read the value assigned later.
    ListenerToken self;
    int selfCalls = 0;
    self = list.AddListener([&] {
        ++selfCalls;
        list.RemoveListener(self);
    });
    list.AddListener(Record("next"));
    list.Invoke();
    list.Invoke();
    // The handler goes on attached only until its first run, while the entry after it is still
    // reached in both invocations.
    EXPECT_EQ(selfCalls, 1);
    EXPECT_EQ(calls, (std::vector<std::string>{"next", "next"}));
}

TEST_F(CallbackListTest, InvokingFromInsideAHandlerRunsTheNestedInvocationFirst) {
    CallbackList<int> list;
    std::vector<std::string> seen;
    list.AddListener([&](int depth) {
        seen.push_back(Label('a', depth));
        // Only depth 0 invokes again, which keeps the recursion to one level. The trace is a0,
        // then the whole nested run a1 and b1, then the outer run resumes with b0.
        if (depth == 0) list.Invoke(1);
    });
    list.AddListener([&](int depth) { seen.push_back(Label('b', depth)); });
    list.Invoke(0);
    EXPECT_EQ(seen, (std::vector<std::string>{"a0", "a1", "b1", "b0"}));
}

TEST_F(CallbackListTest, AHandlerRemovedDuringANestedInvocationIsSkippedByTheOuterOneToo) {
    CallbackList<int> list;
    ListenerToken second;
    std::vector<std::string> seen;
    list.AddListener([&](int depth) {
        seen.push_back(Label('a', depth));
        if (depth == 0) list.Invoke(1);
    });
    second = list.AddListener([&](int depth) {
        seen.push_back(Label('b', depth));
        // This first runs at depth 1, inside the nested invocation. The outer one has yet to reach
        // this entry, so b0 never appears, but it still goes on to the third handler and records
        // c0.
        list.RemoveListener(second);
    });
    list.AddListener([&](int depth) { seen.push_back(Label('c', depth)); });
    list.Invoke(0);
    EXPECT_EQ(seen, (std::vector<std::string>{"a0", "a1", "b1", "c1", "c0"}));
}

TEST_F(CallbackListTest, RemovingReportsWhetherAnythingWasAttached) {
    CallbackList<> list;
    Handler* owner = MakeHandler("owner");
    Handler* stranger = MakeHandler("stranger");
    ListenerToken token = list.AddListener(owner, Record("x"));
    list.AddListener(owner, Record("y"));
    // A default token stands for no attached handler, so the removal reports false and leaves both
    // entries in place.
    EXPECT_FALSE(list.RemoveListener(ListenerToken{}));
    EXPECT_EQ(list.RemoveListener(stranger), 0);
    // The cast gives the null pointer an object type, which selects removal by owner. Both entries
    // here have a real owner, so nothing matches and the count is 0.
    EXPECT_EQ(list.RemoveListener(static_cast<const Object*>(nullptr)), 0);
    EXPECT_TRUE(list.RemoveListener(token));
    EXPECT_FALSE(list.RemoveListener(token));
    // The handler labelled "x" already went by token, so only "y" is left under this owner and the
    // count is 1, not 2.
    EXPECT_EQ(list.RemoveListener(owner), 1);
    EXPECT_EQ(list.ListenerCount(), 0);
}

TEST_F(CallbackListTest, RemoveAllListenersDuringAnInvocationStopsTheRest) {
    CallbackList<> list;
    list.AddListener([&] {
        calls.push_back("clear");
        // This also removes the handler that is running. The second Invoke finds an empty list, so
        // "clear" is recorded once in total.
        list.RemoveAllListeners();
    });
    list.AddListener(Record("never"));
    list.Invoke();
    list.Invoke();
    EXPECT_EQ(calls, (std::vector<std::string>{"clear"}));
    EXPECT_EQ(list.ListenerCount(), 0);
}

TEST_F(CallbackListTest, AnOwnerMadeInTheSameSlotAsADestroyedOwnerDoesNotReviveItsHandlers) {
    CallbackList<> list;
    Handler* first = MakeHandler("first");
    list.AddListener(first, Record("old"));
    // The first owner has to be gone before the second is made; otherwise its slot could not be
    // free for reuse.
    DestroyImmediate(first->gameObject());
    MakeHandler("second");  // registry slots are reused; the generation tells them apart
    list.Invoke();
    EXPECT_TRUE(calls.empty());
}
