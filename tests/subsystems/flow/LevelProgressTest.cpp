// The progress store: play order with the skip rule, loading stored progress, and the start-up of the level flow.
#include <gtest/gtest.h>

#include <climits>
#include <filesystem>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Scene.h"
#include "engine/settings/Settings.h"
#include "subsystems/flow/LevelLoaderAsync.h"
#include "subsystems/flow/LevelManagerDebugger.h"
#include "subsystems/flow/LevelSaveManager.h"
#include "support/TempFolder.h"

using namespace engine;
using namespace Korvane;
using Korvane::LevelManager::LevelSaveManager;

namespace {

// Checks how the store turns a level number into the level to play and what it writes to the
// settings. An update reads stored progress the first time, then wraps the number into the list,
// passes over skippable or missing levels, and announces the result on a channel whose values the
// fixture collects. The number and the played count live in variables shared with the flow root,
// which raises the requests and unlocks that drive the store. Settings go to a temporary folder,
// so no progress carries over between tests. The later tests join root and store to cover start-up
// and a win followed by "next".
class LevelProgressTest : public ::testing::Test {
protected:
    void SetLevels(int count) {
        templates.assign(static_cast<size_t>(count), Prefab{});
        // The list holds pointers into the vector, so it is emptied and refilled whenever the
        // templates are replaced.
        levels.Clear();
        for (const Prefab& p : templates) levels.Add(&p);
    }
    // A new store has not read the settings yet, so its first update loads stored progress. Stores
    // made in one test share the same variables, channel and settings. Pass a parent when a flow
    // root has to find the store among its children.
    LevelSaveManager* MakeStore(engine::Transform* parent = nullptr) {
        auto* store = engine.activeScene().CreateGameObject("store", parent)->AddComponent<LevelSaveManager>();
        store->levelSet = &levels;
        store->dataLoaded = &dataLoaded;
        store->currentLevel = &currentLevel;
        store->levelsPlayed = &levelsPlayed;
        store->settings = &settings;
        store->SetSkippableLevelIndexes(&skip);
        return store;
    }
    // One "next level": the level number goes up, then the store settles it.
    int Next(LevelSaveManager& store) {
        currentLevel.SetValue(currentLevel.Value() + 1);
        store.UpdatePlayerPref();
        // Relies on the update having announced something, since back() on an empty vector is
        // undefined.
        return announced.back();
    }
    void SetUp() override {
        dataLoaded.AddListener([this](int index) { announced.push_back(index); });
    }

    Engine engine;
    test_support::TempFolder folder{"progress"};
    Settings settings{folder.path()};
    std::vector<Prefab> templates;
    TemplateList levels;
    IntList skip;
    IntChannel dataLoaded;
    IntVariable currentLevel;
    IntVariable levelsPlayed;
    std::vector<int> announced;
};

}  // namespace

TEST_F(LevelProgressTest, AFreshInstallStartsAtTheFirstLevelWithOneLevelPlayed) {
    SetLevels(5);
    MakeStore()->UpdatePlayerPref();
    EXPECT_EQ(announced, (std::vector<int>{0}));
    EXPECT_EQ(levelsPlayed.Value(), 1);
    // The default of -1 tells a stored 0 from a key that was never written.
    EXPECT_EQ(settings.GetInt("LevelIndex", -1), 0);
}

// With no played count stored, the level number stands in for it: index 3 gives 3, while a fresh
// install at index 0 gives 1.
TEST_F(LevelProgressTest, AStoredIndexWithoutAPlayedCountCountsItsLevels) {
    settings.SetInt("LevelIndex", 3);
    SetLevels(5);
    MakeStore()->LoadPlayerPref();
    EXPECT_EQ(currentLevel.Value(), 3);
    EXPECT_EQ(levelsPlayed.Value(), 3);
}

// Level 2 is played in the first pass, although it is skippable. Going from 4 to 5 wraps to 0 and
// sets the flag, and from then on 1 is followed by 3.
TEST_F(LevelProgressTest, TwoPassesWithASkipListSkipOnlyFromTheSecondPass) {
    SetLevels(5);
    skip.Add(2);
    LevelSaveManager* store = MakeStore();
    store->UpdatePlayerPref();
    std::vector<int> order{announced.back()};
    for (int i = 0; i < 8; ++i) order.push_back(Next(*store));
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3, 4, 0, 1, 3, 4}));
    EXPECT_EQ(settings.GetInt("IsEveryLevelPlayed"), 1);
    EXPECT_EQ(settings.GetInt("LevelIndex"), 4);
}

// The skip list is deliberately unsorted. Level 1 is skippable, so is 2, and the search stops at
// 3; a single pass over the list in its given order could stop at 2.
TEST_F(LevelProgressTest, TheSkipRuleIgnoresTheOrderOfTheListAndPassesRuns) {
    SetLevels(5);
    skip.Add(2);
    skip.Add(1);
    settings.SetInt("IsEveryLevelPlayed", 1);
    LevelSaveManager* store = MakeStore();
    // Marks stored progress as already read; otherwise the first update would replace the level
    // number set on the next line.
    store->initialized = true;
    currentLevel.SetValue(1);
    store->UpdatePlayerPref();
    EXPECT_EQ(announced.back(), 3);
}

// The search goes from 4 round to 0, which is skippable too, and ends at 1. The result is also
// written back to the level variable, so the next step counts from the level really played.
TEST_F(LevelProgressTest, SkippingPastTheLastLevelGoesRoundToTheFirstThatIsNotSkipped) {
    SetLevels(5);
    skip.Add(4);
    skip.Add(0);
    settings.SetInt("IsEveryLevelPlayed", 1);
    LevelSaveManager* store = MakeStore();
    store->initialized = true;
    currentLevel.SetValue(4);
    store->UpdatePlayerPref();
    EXPECT_EQ(announced.back(), 1);
    EXPECT_EQ(currentLevel.Value(), 1);
}

// In C++ -3 % 5 is -3, so a remainder alone would give an index outside the list.
TEST_F(LevelProgressTest, ANegativeLevelNumberIsTreatedAsTheFirstLevel) {
    SetLevels(5);
    LevelSaveManager* store = MakeStore();
    store->initialized = true;
    currentLevel.SetValue(-3);
    store->UpdatePlayerPref();
    EXPECT_EQ(announced.back(), 0);
}

TEST_F(LevelProgressTest, SmallListsNeverSkipNorWriteTheFlag) {
    // A single level is played even when it is on the skip list, as nothing else could be. An
    // empty list passes 6 through unchanged, where a remainder by zero would be undefined. Five
    // levels without a skip list just wrap: 5 gives 0 and 7 gives 2.
    const struct {
        int levels;
        bool withSkipList;
        int level;
        int expected;
    } cases[] = {
        {1, true, 0, 0}, {1, true, 7, 0}, {0, true, 6, 6}, {5, false, 5, 0}, {5, false, 7, 2},
    };
    for (const auto& c : cases) {
        SetLevels(c.levels);
        skip.Clear();
        if (c.withSkipList) skip.Add(0);
        LevelSaveManager* store = MakeStore();
        store->initialized = true;
        currentLevel.SetValue(c.level);
        store->UpdatePlayerPref();
        EXPECT_EQ(announced.back(), c.expected) << c.levels << " levels, level " << c.level;
        // The settings are shared by all the cases, so a flag written in one would still be found
        // in those after it.
        EXPECT_FALSE(settings.HasKey("IsEveryLevelPlayed"));
    }
}

// The level variable holds 4 before the first update, but the stored 2 wins, because that update
// loads the settings before it settles the level.
TEST_F(LevelProgressTest, TheFirstRequestLoadsStoredProgressOverAForcedLevel) {
    settings.SetInt("LevelIndex", 2);
    SetLevels(5);
    LevelSaveManager* store = MakeStore();
    currentLevel.SetValue(4);
    store->UpdatePlayerPref();
    EXPECT_EQ(announced.back(), 2);
    store->UpdatePlayerPref();  // a reload announces the same index again
    EXPECT_EQ(announced, (std::vector<int>{2, 2}));
}

TEST_F(LevelProgressTest, EachUnlockCountsOneMoreLevelPlayed) {
    SetLevels(5);
    LevelSaveManager* store = MakeStore();
    levelsPlayed.SetValue(4);
    store->UpdatePlayerTotalLevel();
    store->UpdatePlayerTotalLevel();
    EXPECT_EQ(settings.GetInt("LevelIndexPlayed"), 6);
}

TEST_F(LevelProgressTest, StartUpHandsTheListsOverAndRequestsTheForcedLevel) {
    SetLevels(10);
    GameObject* root = engine.activeScene().CreateGameObject("flow");
    auto* flow = root->AddComponent<Korvane::LevelManager::LevelManagerDebugger>();
    GameObject* child = engine.activeScene().CreateGameObject("store", root->transform());
    // Built by hand and not with MakeStore, so its lists start unset and the checks below prove
    // that the flow root supplied them.
    auto* store = child->AddComponent<LevelSaveManager>();
    auto* loader = child->AddComponent<Korvane::LevelManager::LevelLoaderAsync>();
    IntChannel request;
    std::vector<int> requests;
    request.AddListener([&](int n) { requests.push_back(n); });
    flow->levelSet = &levels;
    flow->skippableLevelsIndex = &skip;
    flow->currentLevel = &currentLevel;
    flow->requestLevel = &request;
    flow->forceLevel = true;
    flow->forceLevelIndex = 7;
    // The root does its start-up work in this tick, so its fields and both child components have
    // to be in place before it.
    engine.Tick(1.0f / 60.0f);
    EXPECT_EQ(requests, (std::vector<int>{7}));
    EXPECT_EQ(flow->saveManager, store);
    EXPECT_EQ(store->levelSet, &levels);
    EXPECT_EQ(store->SkippableLevelIndexes(), &skip);
    EXPECT_EQ(loader->levelSet, &levels);
}

TEST_F(LevelProgressTest, AMissingLevelIsPassedOverWhenPlayingAndTheStoredProgressStaysAsShipped) {
    // Twelve listed levels, the one at index 5 did not load; the player is on index 11.
    SetLevels(12);
    // The entry becomes null but keeps its place. If it were removed, the list would have eleven
    // entries and index 11 would lie past the end and wrap.
    levels[5] = nullptr;
    skip.Add(0);
    settings.SetInt("LevelIndex", 11);
    settings.SetInt("LevelIndexPlayed", 12);
    LevelSaveManager* store = MakeStore();
    store->UpdatePlayerPref();
    EXPECT_EQ(announced.back(), 11);
    EXPECT_EQ(settings.GetInt("LevelIndex"), 11);
    EXPECT_FALSE(settings.HasKey("IsEveryLevelPlayed"));

    // Standing on the missing level: the next one plays, nothing is written for it, and winning it moves on past it.
    settings.SetInt("LevelIndex", 5);
    // Makes the store read the settings again, so that the 5 written above takes effect.
    store->initialized = false;
    store->UpdatePlayerPref();
    EXPECT_EQ(announced.back(), 6);
    EXPECT_EQ(currentLevel.Value(), 6);
    // Level 6 is played while 5 stays stored, so a level that failed to load keeps its place in
    // the saved progress until the player wins and moves on to 7.
    EXPECT_EQ(settings.GetInt("LevelIndex"), 5);
    EXPECT_EQ(Next(*store), 7);
    EXPECT_EQ(settings.GetInt("LevelIndex"), 7);
    EXPECT_FALSE(settings.HasKey("IsEveryLevelPlayed"));
}

TEST_F(LevelProgressTest, StoredCountsAreRangeCheckedOnReadAndSaturateInsteadOfOverflowing) {
    // Signed overflow is undefined in C++, so a count at INT_MAX has to stay there. For -5 the
    // stored level 3 is used as the count, and one win makes it 4.
    const struct {
        int storedPlayed;
        int readAs;
        int afterOneWin;
    } cases[] = {
        {INT_MAX, INT_MAX, INT_MAX},
        {INT_MAX - 1, INT_MAX - 1, INT_MAX},
        {-5, 3, 4},  // a negative count counts as none: the level number stands in for it
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.storedPlayed);
        SetLevels(5);
        // Both keys are written again for each case, because the win in the case before has
        // changed the stored count.
        settings.SetInt("LevelIndex", 3);
        settings.SetInt("LevelIndexPlayed", c.storedPlayed);
        LevelSaveManager* store = MakeStore();
        store->LoadPlayerPref();
        EXPECT_EQ(levelsPlayed.Value(), c.readAs);
        store->UpdatePlayerTotalLevel();
        EXPECT_EQ(levelsPlayed.Value(), c.afterOneWin);
        EXPECT_EQ(settings.GetInt("LevelIndexPlayed"), c.afterOneWin);
    }
}

// Adding one to INT_MAX would overflow, so the request repeats the same number.
TEST_F(LevelProgressTest, TheNextLevelAfterTheLargestLevelNumberStaysThere) {
    GameObject* root = engine.activeScene().CreateGameObject("flow");
    auto* flow = root->AddComponent<Korvane::LevelManager::LevelManagerDebugger>();
    IntChannel request;
    VoidChannel unlocked;
    std::vector<int> requests;
    request.AddListener([&](int n) { requests.push_back(n); });
    flow->currentLevel = &currentLevel;
    flow->requestLevel = &request;
    flow->unlockedNewLevel = &unlocked;
    currentLevel.SetValue(INT_MAX);
    flow->NextLevelRaise();
    EXPECT_EQ(requests, (std::vector<int>{INT_MAX}));
}

TEST_F(LevelProgressTest, AWinIsStoredAsItHappensAndNextThenMovesOnOnceToTheSameLevel) {
    struct Case {
        const char* what;
        int levels;
        std::vector<int> skipped;
        int missing;  // index of a level that did not load, or -1
        int on;       // the stored level being won
        int next;     // where both the win and "next" put the stored progress
        int plays;    // the level "next" then plays
    };
    // The steps are 0 to 1; 4 to 5, which wraps to 0 and passes on to 1 because 0 is skippable;
    // and 1 to 2, where 2 is stored although it is missing and 3 is played in its place.
    const std::vector<Case> cases = {
        {"the first level", 5, {}, -1, 0, 1, 1},
        {"the last level goes round past the skippable ones", 5, {0}, -1, 4, 1, 1},
        {"a missing level after the won one keeps its place in the store", 5, {}, 2, 1, 2, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetLevels(c.levels);
        if (c.missing >= 0) levels[c.missing] = nullptr;
        skip.Clear();
        for (int s : c.skipped) skip.Add(s);
        // Clears what the case before left behind, such as a flag that would switch skipping on.
        settings.DeleteAll();
        settings.SetInt("LevelIndex", c.on);
        settings.SetInt("LevelIndexPlayed", 7);
        GameObject* root = engine.activeScene().CreateGameObject("flow");
        auto* flow = root->AddComponent<Korvane::LevelManager::LevelManagerDebugger>();
        // The store hangs under the root so that the root finds it at start-up, and so that
        // destroying the root takes it along.
        LevelSaveManager* store = MakeStore(root->transform());
        store->gameObject()->AddComponent<Korvane::LevelManager::LevelLoaderAsync>();
        IntChannel request;
        VoidChannel unlocked;
        // These two listeners complete the chain: a "next" on the root raises the unlock, which
        // counts the level, and then the request, which settles and announces it.
        request.AddListener(store, &LevelSaveManager::UpdatePlayerPref);
        unlocked.AddListener(store, &LevelSaveManager::UpdatePlayerTotalLevel);
        flow->levelSet = &levels;
        flow->skippableLevelsIndex = &skip;
        flow->currentLevel = &currentLevel;
        flow->requestLevel = &request;
        flow->unlockedNewLevel = &unlocked;
        // The level variable still holds the value of the case before, so stored progress is
        // loaded before the root starts and asks for it.
        store->LoadPlayerPref();
        engine.Tick(1.0f / 60.0f);  // the flow's start asks for the stored level
        ASSERT_EQ(announced.back(), c.on);

        // The win moves the stored index on and raises the count from 7 to 8, but leaves the level
        // variable alone, since the won level is still on screen.
        store->SaveWin();
        EXPECT_EQ(settings.GetInt("LevelIndex"), c.next) << "stored at the win";
        EXPECT_EQ(settings.GetInt("LevelIndexPlayed"), 8);
        EXPECT_EQ(currentLevel.Value(), c.on) << "the level on the screen is still the won one";

        // The unlock raised here would count the same win again and give 9, so the store has to
        // know that it is already saved.
        flow->NextLevelRaise();
        EXPECT_EQ(announced.back(), c.plays);
        EXPECT_EQ(settings.GetInt("LevelIndex"), c.next) << "next moves on once, not twice";
        EXPECT_EQ(settings.GetInt("LevelIndexPlayed"), 8);
        // The root points at channels that are local to this round, so it is destroyed before they
        // go out of scope.
        engine::DestroyImmediate(root);
    }
}
