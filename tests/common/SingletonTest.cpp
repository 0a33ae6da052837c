// Single instances: found or made on first use, cached, and refused for good once the game shuts them down.
// The shut-down flag lasts for the whole process, so each test uses a type of its own.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/Singleton.h"
#include "common/channels/AssetSet.h"
#include "common/channels/SingletonAsset.h"
#include "engine/core/Engine.h"
#include "engine/log/LogCapture.h"

using namespace engine;

namespace Korvane::Utility {
// Exercises component and asset singletons through Instance(). A component read returns one found
// on an active object in a loaded scene, or else makes an object in the active scene; after an
// instance is destroyed or the quit hook runs, reads give null and log a warning. Asset reads look
// among the existing assets, create nothing, and search again after a miss or once the known asset
// is gone. That is why GameTuning can serve two tests while a component type cannot.
class NamedManager : public Singleton<NamedManager> {};
}  // namespace Korvane::Utility

// Global names, as the game's own singletons would have (the object name shows the type's full name).
class FoundManager : public Singleton<FoundManager> {};
class CreatedManager : public Singleton<CreatedManager> {};
class DestroyedManager : public Singleton<DestroyedManager> {};
class QuitManager : public Singleton<QuitManager> {
public:
    // Static so that the count can be read without an instance, since Instance() is refused after
    // the quit.
    static inline int quitCalls = 0;
    void OnApplicationQuit() override { ++quitCalls; }
};
class InactiveManager : public Singleton<InactiveManager> {};
class ExtraSceneManager : public Singleton<ExtraSceneManager> {};
class ReentrantManager : public Singleton<ReentrantManager> {
public:
    ReentrantManager* seenInAwake = nullptr;
    // Runs while the outer Instance() call is still making this component. The nested read must
    // return this same component; creating another would recurse or leave two instances.
    void Awake() override { seenInAwake = Instance(); }
};
class NoEngineManager : public Singleton<NoEngineManager> {};

namespace {

class SingletonTest : public ::testing::Test {
protected:
    // Must stay declared above scene, which is initialised from it.
    Engine engine;
    Scene& scene = engine.activeScene();
};

}  // namespace

TEST_F(SingletonTest, AnExistingComponentIsReturnedAndNothingIsCreated) {
    auto* existing = scene.CreateGameObject("holder")->AddComponent<FoundManager>();
    // Counted once the holder exists, so an equal count later proves that neither read added an
    // object.
    const size_t objects = scene.objectCount();
    EXPECT_EQ(FoundManager::Instance(), existing);
    EXPECT_EQ(FoundManager::Instance(), existing);
    EXPECT_EQ(scene.objectCount(), objects);
}

TEST_F(SingletonTest, WithNoneTheFirstReadCreatesOneNamedRootObject) {
    CreatedManager* made = CreatedManager::Instance();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->gameObject()->name, "CreatedManager (Singleton)");
    EXPECT_EQ(made->transform()->parent(), nullptr);
    EXPECT_EQ(&made->gameObject()->scene(), &engine.activeScene());
    EXPECT_EQ(CreatedManager::Instance(), made);
    std::vector<CreatedManager*> all;
    scene.FindObjectsOfType(all, true);
    EXPECT_EQ(all.size(), 1u);
}

TEST_F(SingletonTest, TheObjectNameCarriesTheFullNamespacedTypeName) {
    auto* made = Korvane::Utility::NamedManager::Instance();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->gameObject()->name, "Korvane::Utility::NamedManager (Singleton)");
}

TEST_F(SingletonTest, AComponentOnAnInactiveObjectIsNotFound) {
    GameObject* hidden = scene.CreateGameObject("hidden");
    auto* inactive = hidden->AddComponent<InactiveManager>();
    // The component still exists, but its object is off, so the read passes over it and makes a
    // second instance.
    hidden->SetActive(false);
    InactiveManager* made = InactiveManager::Instance();
    EXPECT_NE(made, inactive);
    EXPECT_NE(made, nullptr);
}

TEST_F(SingletonTest, AComponentInAnotherLoadedSceneIsFound) {
    // The engine's active scene holds no such component, so a search limited to that scene would
    // miss this holder and create a new object.
    Scene& extra = engine.CreateScene("Extra");
    auto* there = extra.CreateGameObject("holder")->AddComponent<ExtraSceneManager>();
    EXPECT_EQ(ExtraSceneManager::Instance(), there);
}

TEST_F(SingletonTest, AwakeOfTheCreatedComponentMayReadTheInstance) {
    ReentrantManager* made = ReentrantManager::Instance();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->seenInAwake, made);
    std::vector<ReentrantManager*> all;
    scene.FindObjectsOfType(all, true);
    EXPECT_EQ(all.size(), 1u);
}

TEST_F(SingletonTest, DestroyingAnyInstanceRefusesEveryLaterRead) {
    auto* first = scene.CreateGameObject("first")->AddComponent<DestroyedManager>();
    // This one stays alive after first is destroyed, so the null below shows that reads are
    // refused, not that a search came up empty.
    scene.CreateGameObject("second")->AddComponent<DestroyedManager>();
    ASSERT_EQ(DestroyedManager::Instance(), first);
    DestroyImmediate(first->gameObject());

    LogCapture capture;
    EXPECT_EQ(DestroyedManager::Instance(), nullptr);
    EXPECT_EQ(DestroyedManager::Instance(), nullptr);
    // One warning for each refused read, not just for the first.
    EXPECT_EQ(capture.Count(LogLevel::Warning), 2);
    EXPECT_TRUE(capture.Contains(LogLevel::Warning,
                                 "[Singleton] Instance 'DestroyedManager' already destroyed. Returning null."));
}

TEST_F(SingletonTest, TheQuitHookRefusesLaterReadsAndTellsTheInstances) {
    GameObject* holder = scene.CreateGameObject("holder");
    holder->AddComponent<QuitManager>();
    holder->SetActive(false);  // inactive singletons hear of the quit too
    // Called on the common base, without naming a type. QuitManager::Instance() has not been read
    // yet, so the hook must reach instances that were never looked up.
    SingletonBase::NotifyApplicationQuit();
    EXPECT_EQ(QuitManager::quitCalls, 1);
    LogCapture capture;
    EXPECT_EQ(QuitManager::Instance(), nullptr);
    EXPECT_TRUE(capture.Contains(LogLevel::Warning, "Instance 'QuitManager' already destroyed"));
}

TEST(SingletonWithoutEngineTest, ReadingWithNoEngineReturnsNullAndCrashesNothing) {
    // No Engine is constructed in this test, so the read has no scene to search or to create an
    // object in.
    EXPECT_EQ(NoEngineManager::Instance(), nullptr);
}

namespace {

class GameTuning : public SingletonAsset<GameTuning> {};
class OtherTuning : public SingletonAsset<OtherTuning> {};
class LateTuning : public SingletonAsset<LateTuning> {};

}  // namespace

TEST(SingletonAssetTest, FindsAnAssetThatNoScenePlaces) {
    Korvane::AssetSet assets;
    auto* other = assets.Create<OtherTuning>("other");
    auto* tuning = assets.Create<GameTuning>("tuning");
    EXPECT_EQ(GameTuning::Instance(), tuning);
    EXPECT_EQ(OtherTuning::Instance(), other);
}

TEST(SingletonAssetTest, WithNoAssetItReturnsNullAndLooksAgainOnTheNextRead) {
    // This miss must not be remembered, or the asset created below would never be returned.
    EXPECT_EQ(LateTuning::Instance(), nullptr);
    Korvane::AssetSet assets;
    auto* late = assets.Create<LateTuning>("late");
    EXPECT_EQ(LateTuning::Instance(), late);
}

TEST(SingletonAssetTest, ADestroyedAssetIsLookedUpAgain) {
    GameTuning* second = nullptr;
    {
        Korvane::AssetSet first;
        first.Create<GameTuning>("first");
        // Makes the first asset the known instance. The end of the block destroys it together with
        // its set, and the read further down must return the new asset, not the old pointer.
        ASSERT_NE(GameTuning::Instance(), nullptr);
    }
    Korvane::AssetSet assets;
    second = assets.Create<GameTuning>("second");
    EXPECT_EQ(GameTuning::Instance(), second);
}
