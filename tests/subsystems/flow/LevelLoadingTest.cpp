// Level loading: frame timing, the wait-for-signal mode, requests during a load, and the level-flow root.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/time/Time.h"
#include "subsystems/flow/LevelLoaderAsync.h"
#include "subsystems/flow/LevelManagerDebugger.h"

using namespace engine;
using namespace Korvane;
using Korvane::LevelManager::LevelLoaderAsync;
using Korvane::LevelManager::LevelManagerDebugger;

namespace {

// Drives the level loader frame by frame and checks which level stands in the scene and in which
// frame it is announced. A request builds a template from the shared list, puts the built object
// in the current-level variable and raises the loaded channel a frame later; an old level has to
// leave first, which costs one more frame. The fixture logs the frame number of every
// announcement, so timing is compared with the frame of the request. The last test covers the flow
// root, which raises requests and loads nothing itself.
class LevelLoadingTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (int i = 0; i < 5; ++i) {
            templates.push_back(Prefab{"Level" + std::to_string(i), nullptr});
        }
        // Pointers are taken in a second loop because push_back can move the vector's elements; a
        // pointer taken while it was still growing could dangle.
        for (const Prefab& p : templates) levels.Add(&p);
        loader = engine.activeScene().CreateGameObject("flow")->AddComponent<LevelLoaderAsync>();
        loader->levelSet = &levels;
        loader->onLevelLoaded = &loaded;
        loader->currentLevelObject = &current;
        loaded.AddListener([this] { loadedFrames.push_back(Time::frameCount()); });
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Tick(1.0f / 60.0f);
    }
    int LevelsInScene() {
        int count = 0;
        // Counts root objects whose name begins with "Level", so the "flow" object that carries
        // the loader is left out.
        for (GameObject* root : engine.activeScene().roots())
            if (root->name.rfind("Level", 0) == 0) ++count;
        return count;
    }
    std::string CurrentName() const { return current.Value() ? current.Value()->name : "(none)"; }

    Engine engine;
    std::vector<Prefab> templates;
    TemplateList levels;
    VoidChannel loaded;
    ObjectVariable current;
    LevelLoaderAsync* loader = nullptr;
    std::vector<long> loadedFrames;
};

}  // namespace

// With nothing to remove, the build happens inside the call itself, before any tick.
TEST_F(LevelLoadingTest, WithNoLevelTheTemplateIsBuiltAtOnceAndAnnouncedNextFrame) {
    Frames(1);
    const long requestFrame = Time::frameCount();
    loader->StartLoadingLevel(2);
    EXPECT_EQ(CurrentName(), "Level2");
    Frames(1);
    EXPECT_EQ(loadedFrames, (std::vector<long>{requestFrame + 1}));
}

TEST_F(LevelLoadingTest, WithALevelPresentTheOldOneGoesFirstAndTheAnnouncementComesTwoFramesLater) {
    loader->StartLoadingLevel(0);
    Frames(2);
    // The first load has been announced by now; its entry must go or the exact comparison below
    // would see two frames.
    loadedFrames.clear();
    const long requestFrame = Time::frameCount();
    loader->StartLoadingLevel(1);
    EXPECT_EQ(CurrentName(), "Level0");
    Frames(1);  // the old level left at the end of the request's frame; the new one is built now
    EXPECT_EQ(CurrentName(), "Level1");
    EXPECT_EQ(LevelsInScene(), 1);
    Frames(1);
    EXPECT_EQ(loadedFrames, (std::vector<long>{requestFrame + 2}));
}

// Index 4 overwrites 3 while waiting. The signal then builds in the same call, since no level is
// present.
TEST_F(LevelLoadingTest, WaitForSignalLoadsOnlyTheLastRecordedIndex) {
    loader->waitSignalBeforeLoad = true;
    loader->StartLoadingLevel(3);
    loader->StartLoadingLevel(4);
    Frames(2);
    EXPECT_EQ(CurrentName(), "(none)");
    loader->LoadAfterSignal();
    EXPECT_EQ(CurrentName(), "Level4");
}

// The recorded index starts at 0. The second signal rebuilds the same level, so the name cannot
// show it; the two announcements do.
TEST_F(LevelLoadingTest, ASignalBeforeAnyRequestLoadsTheFirstLevelAndWorksWithoutWaitMode) {
    loader->LoadAfterSignal();
    EXPECT_EQ(CurrentName(), "Level0");
    Frames(2);
    loader->LoadAfterSignal();  // wait mode is off: still a load of the last recorded index (0)
    Frames(2);
    EXPECT_EQ(CurrentName(), "Level0");
    EXPECT_EQ(loadedFrames.size(), 2u);
}

// One request at most is kept during a load. Level 1 still finishes, 2 is dropped for 3, and the
// announcements are for 0, 1 and 3, which makes three.
TEST_F(LevelLoadingTest, ARequestDuringALoadIsServedAfterItSoOnlyOneLevelIsEverPresent) {
    loader->StartLoadingLevel(0);
    Frames(2);
    loader->StartLoadingLevel(1);
    loader->StartLoadingLevel(2);  // arrives while the first load runs: kept
    loader->StartLoadingLevel(3);  // newer: replaces it
    // Checking after every tick catches an overlap that lasts a single frame and would be gone by
    // the end.
    for (int i = 0; i < 6; ++i) {
        Frames(1);
        EXPECT_LE(LevelsInScene(), 1);
    }
    EXPECT_EQ(CurrentName(), "Level3");
    EXPECT_EQ(loadedFrames.size(), 3u);
}

TEST_F(LevelLoadingTest, AnIndexOutsideTheListLoadsNothing) {
    loader->StartLoadingLevel(9);
    Frames(2);
    EXPECT_EQ(CurrentName(), "(none)");
    EXPECT_TRUE(loadedFrames.empty());
    // If the failed request had left the loader busy, this one would be put aside and no level
    // would be built in the call.
    loader->StartLoadingLevel(1);  // the loader is free again
    EXPECT_EQ(CurrentName(), "Level1");
}

// The level goes from 4 to 5 before the unlock is raised, and the unlock comes before the request;
// a reload repeats the request without an unlock. No tick runs here, so the root's own start-up
// request does not mix into the order.
TEST_F(LevelLoadingTest, NextAndReloadRaiseRequestsInOrder) {
    IntVariable level(4);
    IntChannel request;
    VoidChannel unlocked;
    auto* root = engine.activeScene().CreateGameObject("root")->AddComponent<LevelManagerDebugger>();
    root->currentLevel = &level;
    root->requestLevel = &request;
    root->unlockedNewLevel = &unlocked;
    std::vector<std::string> order;
    unlocked.AddListener([&] { order.push_back("unlocked@" + std::to_string(level.Value())); });
    request.AddListener([&](int n) { order.push_back("request " + std::to_string(n)); });
    root->NextLevelRaise();
    root->ReloadLevelRaise();
    EXPECT_EQ(order, (std::vector<std::string>{"unlocked@5", "request 5", "request 5"}));
    EXPECT_EQ(level.Value(), 5);
}
