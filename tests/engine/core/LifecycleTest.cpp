// The lifecycle order every component relies on, recorded by a probe.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/time/Time.h"

using namespace engine;

namespace {

// One log for all probes, so the order between different objects shows as well. It outlives them
// and thus also records their disable and destroy.
std::vector<std::string> gLog;

// Writes "label:hook" for each call it receives. The tests compare the whole log, so a missing,
// extra or misplaced call fails them.
class Probe : public Component {
public:
    explicit Probe(std::string label) : label_(std::move(label)) {}
    void Awake() override { gLog.push_back(label_ + ":awake"); }
    void OnEnable() override { gLog.push_back(label_ + ":enable"); }
    void Start() override { gLog.push_back(label_ + ":start"); }
    void Update() override {
        gLog.push_back(label_ + ":update");
        // Runs after the entry is logged, so whatever the action causes appears behind this
        // probe's own update.
        if (onUpdate) onUpdate(*this);
    }
    void FixedUpdate() override { gLog.push_back(label_ + ":fixed"); }
    void LateUpdate() override { gLog.push_back(label_ + ":late"); }
    void OnDisable() override { gLog.push_back(label_ + ":disable"); }
    void OnDestroy() override { gLog.push_back(label_ + ":destroy"); }
    std::function<void(Probe&)> onUpdate;

private:
    std::string label_;
};

// Overrides nothing per frame: it must never be put on a per-frame list.
class Passive : public Component {};

class LifecycleTest : public ::testing::Test {
protected:
    // Needed because the previous test's engine may have logged disable and destroy entries while
    // it was torn down, after that test's last check.
    void SetUp() override { gLog.clear(); }
    Engine engine;
    // Bound to the engine above, so the declaration order matters.
    Scene& scene = engine.activeScene();
};

}  // namespace

TEST_F(LifecycleTest, AwakeAndEnableRunInsideAddComponentStartBeforeFirstUpdate) {
    GameObject* go = scene.CreateGameObject("a");
    go->AddComponent<Probe>("a");
    EXPECT_EQ(gLog, (std::vector<std::string>{"a:awake", "a:enable"}));
    gLog.clear();
    engine.Tick(0.02f);  // exactly one fixed step
    // Start comes ahead of the fixed step too, not just ahead of Update.
    EXPECT_EQ(gLog, (std::vector<std::string>{"a:start", "a:fixed", "a:update", "a:late"}));
}

// Awake and OnEnable of the new probe run in the middle of the host's Update, but without its
// Start it gets no LateUpdate in that frame. Two ticks of 0.01 add up to one fixed step of 0.02,
// so FixedUpdate first appears in the second frame, after the late probe's Start.
TEST_F(LifecycleTest, ComponentMadeDuringUpdateStartsOnTheNextFrame) {
    GameObject* host = scene.CreateGameObject("host");
    auto* probe = host->AddComponent<Probe>("host");
    probe->onUpdate = [&](Probe& self) {
        self.gameObject()->scene().CreateGameObject("late")->AddComponent<Probe>("late");
        // Without this the host would make another "late" object on the second frame.
        self.onUpdate = nullptr;
    };
    engine.Tick(0.01f);  // no fixed step yet
    EXPECT_EQ(gLog, (std::vector<std::string>{"host:awake", "host:enable", "host:start", "host:update", "late:awake",
                                              "late:enable", "host:late"}));
    gLog.clear();
    engine.Tick(0.01f);
    EXPECT_EQ(gLog, (std::vector<std::string>{"late:start", "host:fixed", "late:fixed", "host:update", "late:update",
                                              "host:late", "late:late"}));
}

TEST_F(LifecycleTest, NothingRunsOnAnInactiveObjectUntilItIsActivated) {
    GameObject* go = scene.CreateGameObject("a");
    go->SetActive(false);
    go->AddComponent<Probe>("a");
    engine.Tick(0.02f);
    EXPECT_TRUE(gLog.empty());
    go->SetActive(true);
    EXPECT_EQ(gLog, (std::vector<std::string>{"a:awake", "a:enable"}));
    go->SetActive(false);
    EXPECT_EQ(gLog.back(), "a:disable");
    gLog.clear();
    // The probe was awake and enabled but never started; its Start must not run while the object
    // is inactive.
    engine.Tick(0.02f);
    EXPECT_TRUE(gLog.empty());
}

TEST_F(LifecycleTest, AnInactiveParentHidesItsChildren) {
    GameObject* parent = scene.CreateGameObject("parent");
    GameObject* child = scene.CreateGameObject("child", parent->transform());
    child->AddComponent<Probe>("child");
    gLog.clear();
    parent->SetActive(false);
    // The child's own flag is untouched; only the state worked out through its parents changes,
    // and that is what calls OnDisable and hides it from searches.
    EXPECT_TRUE(child->activeSelf());
    EXPECT_FALSE(child->activeInHierarchy());
    EXPECT_EQ(gLog, (std::vector<std::string>{"child:disable"}));
    EXPECT_EQ(scene.FindObjectOfType<Probe>(), nullptr);
    EXPECT_NE(scene.FindObjectOfType<Probe>(/*includeInactive=*/true), nullptr);
}

// Activation has to mark the whole subtree active before it calls the first Awake.
// GetComponentInChildren leaves out inactive objects by default, so if each object were marked
// just before its own Awake, the parent would find nothing.
TEST_F(LifecycleTest, AParentWokenByActivationAlreadySeesItsChildrenActive) {
    struct FindsChild : Component {
        Probe* found = nullptr;
        void Awake() override { found = GetComponentInChildren<Probe>(); }
    };
    GameObject* parent = scene.CreateGameObject("parent");
    parent->SetActive(false);
    auto* finder = parent->AddComponent<FindsChild>();
    // Made under an inactive parent, so this probe does not wake until the parent is activated.
    scene.CreateGameObject("child", parent->transform())->AddComponent<Probe>("child");
    parent->SetActive(true);
    EXPECT_NE(finder->found, nullptr);
    EXPECT_EQ(gLog, (std::vector<std::string>{"child:awake", "child:enable"}));
}

TEST_F(LifecycleTest, DisabledComponentSkipsUpdateButKeepsItsStart) {
    GameObject* go = scene.CreateGameObject("a");
    auto* probe = go->AddComponent<Probe>("a");
    // AddComponent has already run Awake and OnEnable, while Start is still due. Enabling again
    // repeats OnEnable but not Awake, and the pending Start then runs on the next tick.
    probe->SetEnabled(false);
    engine.Tick(0.02f);
    EXPECT_EQ(gLog, (std::vector<std::string>{"a:awake", "a:enable", "a:disable"}));
    gLog.clear();
    probe->SetEnabled(true);
    engine.Tick(0.02f);
    EXPECT_EQ(gLog, (std::vector<std::string>{"a:enable", "a:start", "a:fixed", "a:update", "a:late"}));
}

TEST_F(LifecycleTest, DestroyWaitsForTheEndOfTheFrameAndRefReadsEmptyAfter) {
    GameObject* a = scene.CreateGameObject("a");
    a->AddComponent<Probe>("a");
    GameObject* b = scene.CreateGameObject("b");
    b->AddComponent<Probe>("b")->onUpdate = [&](Probe&) { Destroy(a); };
    Ref<GameObject> refA(a);
    // A single tick on purpose: b's action stays set and holds a raw pointer to a, which is freed
    // when this frame ends.
    engine.Tick(0.01f);
    // a was destroyed during b's Update: its own Update and LateUpdate still ran this frame.
    EXPECT_EQ(gLog, (std::vector<std::string>{"a:awake", "a:enable", "b:awake", "b:enable", "a:start", "b:start",
                                              "a:update", "b:update", "a:late", "b:late", "a:disable", "a:destroy"}));
    EXPECT_FALSE(refA);
    EXPECT_EQ(scene.objectCount(), 1u);
}

TEST_F(LifecycleTest, DestroyImmediateTakesEffectAtOnceWithChildren) {
    GameObject* parent = scene.CreateGameObject("parent");
    parent->AddComponent<Probe>("parent");
    GameObject* child = scene.CreateGameObject("child", parent->transform());
    child->AddComponent<Probe>("child");
    Ref<GameObject> childRef(child);
    gLog.clear();
    DestroyImmediate(parent);
    EXPECT_FALSE(childRef);
    // Children go before their parent, and each object finishes its disable and destroy before the
    // next begins.
    EXPECT_EQ(gLog, (std::vector<std::string>{"child:disable", "child:destroy", "parent:disable", "parent:destroy"}));
    EXPECT_EQ(scene.objectCount(), 0u);
    EXPECT_TRUE(scene.roots().empty());
}

TEST_F(LifecycleTest, DestroyAfterSecondsUsesGameTime) {
    GameObject* go = scene.CreateGameObject("a");
    Ref<GameObject> ref(go);
    Destroy(go, 0.5f);
    for (int i = 0; i < 20; ++i) engine.Tick(0.02f);  // 0.4 s
    EXPECT_TRUE(ref);
    Time::SetTimeScale(0);
    // In unscaled time 0.8 s would have passed by the check below, well over the 0.5 s delay; in
    // game time it is still 0.4 s.
    for (int i = 0; i < 20; ++i) engine.Tick(0.02f);  // held while the time scale is 0
    EXPECT_TRUE(ref);
    Time::SetTimeScale(1);
    // 0.4 s plus 6 steps of 0.02 s gives 0.52 s. Five steps would land right on 0.5 s, where float
    // rounding would decide.
    for (int i = 0; i < 6; ++i) engine.Tick(0.02f);
    EXPECT_FALSE(ref);
}

TEST_F(LifecycleTest, DestroyingAComponentLeavesItsObject) {
    GameObject* go = scene.CreateGameObject("a");
    auto* probe = go->AddComponent<Probe>("a");
    Ref<Probe> ref(probe);
    Destroy(probe);
    // Destroy on a component also waits for the end of the frame, so a tick is needed before the
    // checks.
    engine.Tick(0.01f);
    EXPECT_FALSE(ref);
    EXPECT_EQ(go->GetComponent<Probe>(), nullptr);
    EXPECT_NE(go->transform(), nullptr);
}

// Checked at compile time; the body does nothing when run. Probe overrides Awake, Start and others
// too, yet its mask holds just the three per-frame hooks.
TEST_F(LifecycleTest, OnlyComponentsThatOverrideAHookAreCalledPerFrame) {
    static_assert(HooksOf<Passive>() == kHookNone);
    static_assert(HooksOf<Probe>() == (kHookUpdate | kHookFixedUpdate | kHookLateUpdate));
}

TEST_F(LifecycleTest, TemplatesWakeTheirWholeHierarchyAfterBuilding) {
    // AddComponent would normally wake a probe at once. Here "built" is logged first, so
    // Instantiate holds the hooks back until the builder has returned, then wakes the root before
    // its child.
    Prefab prefab{"racer", [](GameObject& root) {
                      root.AddComponent<Probe>("root");
                      GameObject* hip = root.scene().CreateGameObject("Hips", root.transform());
                      hip->AddComponent<Probe>("hip");
                      gLog.push_back("built");
                  }};
    GameObject* a = Instantiate(prefab, Vector3(1, 2, 3), kIdentityRotation);
    GameObject* b = Instantiate(prefab);
    EXPECT_EQ(gLog, (std::vector<std::string>{"built", "root:awake", "root:enable", "hip:awake", "hip:enable",
                                              "built", "root:awake", "root:enable", "hip:awake", "hip:enable"}));
    EXPECT_NE(a, b);
    EXPECT_EQ(a->transform()->position(), Vector3(1, 2, 3));
    // Hips was given no offset of its own, so its world position is the one passed for the root.
    EXPECT_EQ(a->transform()->Find("Hips")->position(), Vector3(1, 2, 3));
    EXPECT_EQ(a->name, "racer");
}

TEST_F(LifecycleTest, TagAndTypeQueriesSeeOnlyActiveObjectsInHierarchyOrder) {
    GameObject* first = scene.CreateGameObject("first");
    GameObject* inner = scene.CreateGameObject("inner", first->transform());
    GameObject* second = scene.CreateGameObject("second");
    GameObject* hidden = scene.CreateGameObject("hidden");
    for (GameObject* go : {first, inner, second, hidden}) go->SetTag("Tile");
    hidden->SetActive(false);
    std::vector<GameObject*> tiles;
    scene.FindGameObjectsWithTag("Tile", tiles);
    // The nested object comes right after its parent and before the next root; the hidden one has
    // the tag but is left out.
    EXPECT_EQ(tiles, (std::vector<GameObject*>{first, inner, second}));
    EXPECT_EQ(scene.FindWithTag("Tile"), first);
    EXPECT_EQ(scene.FindWithTag("Nothing"), nullptr);
    EXPECT_EQ(scene.Find("inner"), inner);
}

TEST_F(LifecycleTest, ComponentLookupsInParentAndChildren) {
    GameObject* root = scene.CreateGameObject("root");
    GameObject* mid = scene.CreateGameObject("mid", root->transform());
    GameObject* leafA = scene.CreateGameObject("leafA", mid->transform());
    GameObject* leafB = scene.CreateGameObject("leafB", mid->transform());
    auto* rootProbe = root->AddComponent<Probe>("root");
    auto* bProbe = leafB->AddComponent<Probe>("b");
    // The search climbs past mid, which has no Probe, up to the root.
    EXPECT_EQ(leafA->GetComponentInParent<Probe>(), rootProbe);
    // Searches downwards only, so the root's probe is not a candidate; leafA has none and leafB
    // supplies the match.
    EXPECT_EQ(mid->GetComponentInChildren<Probe>(), bProbe);
    leafB->SetActive(false);
    EXPECT_EQ(mid->GetComponentInChildren<Probe>(), nullptr);
    EXPECT_EQ(mid->GetComponentInChildren<Probe>(true), bProbe);
}
