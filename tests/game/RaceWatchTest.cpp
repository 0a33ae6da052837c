// The simulator's eye on a race: when a racer counts as moving, and what the report says about a racer that is stuck.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

#include "engine/app/HeadlessApp.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/settings/Settings.h"
#include "game/RaceWatch.h"
#include "game/SimulateTestSupport.h"
#include "game/SimulatedLevel.h"
#include "game/assembly/RacerChannels.h"
#include "subsystems/aiming/AimingAI.h"
#include "subsystems/aiming/TestTrajectory.h"
#include "subsystems/race/rules/PlayerManager.h"
#include "subsystems/racer/RagdollManager.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr engine::LayerMask kNoLayer{engine::LayerMask::kNothing};

// A racer as the watch finds it: a root with the landing rule, whose hips are a child moved by hand.
engine::Transform* AddBareRacer(engine::Scene& scene, engine::GameObject& level, const char* tag) {
    engine::GameObject* root = scene.CreateGameObject(tag, level.transform());
    root->SetTag(tag);
    engine::GameObject* hips = scene.CreateGameObject("Hips", root->transform());
    root->AddComponent<PlayerManager>()->hip = hips->transform();
    return hips->transform();
}

struct MotionCase {
    const char* name;
    std::function<float(float)> zAt;  // m along the track at a time in s
    float stillAtEnd;                 // s the watch reports after 30 s
};

class RaceWatchMotion : public ::testing::TestWithParam<MotionCase> {};

}  // namespace

TEST_P(RaceWatchMotion, ARacerMovesOnlyWhenItsHipsGoFiveCentimetresWithinASecond) {
    const MotionCase& motion = GetParam();
    engine::HeadlessApp app;
    engine::Scene& scene = app.engine().activeScene();
    engine::GameObject* level = scene.CreateGameObject("Level");
    engine::Transform* hips = AddBareRacer(scene, *level, "Player");
    RaceWatch watch;
    watch.Attach(*level, 0.0f);
    for (int frame = 1; frame <= 1800; ++frame) {
        const float now = static_cast<float>(frame) * kFrame;
        hips->SetPosition({0, 0.4f, motion.zAt(now)});
        watch.Frame(now);
    }
    EXPECT_NEAR(watch.StillSeconds(30.0f), motion.stillAtEnd, 0.6f);
    EXPECT_NEAR(watch.Describe(30.0f)[0].stillSeconds, motion.stillAtEnd, 0.6f);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RaceWatchMotion,
    ::testing::Values(MotionCase{"Standing", [](float) { return 0.0f; }, 30.0f},
                      // A crouching ragdoll creeps a few millimetres a second for as long as it waits.
                      MotionCase{"Creeping", [](float s) { return 0.004f * s; }, 30.0f},
                      MotionCase{"Walking", [](float s) { return 0.2f * s; }, 0.0f},
                      MotionCase{"OneStepAtTenSeconds", [](float s) { return s < 10 ? 0.0f : 0.06f; }, 20.0f},
                      MotionCase{"AStepTooSmall", [](float s) { return s < 10 ? 0.0f : 0.04f; }, 30.0f}),
    [](const ::testing::TestParamInfo<MotionCase>& param) { return std::string(param.param.name); });

TEST(RaceWatchTest, ThePlayerComesFirstTheOpponentsInLevelOrderAndABadPositionIsSeen) {
    engine::HeadlessApp app;
    engine::Scene& scene = app.engine().activeScene();
    engine::GameObject* level = scene.CreateGameObject("Level");
    AddBareRacer(scene, *level, "Enemy");
    engine::Transform* player = AddBareRacer(scene, *level, "Player");
    AddBareRacer(scene, *level, "Enemy");
    RaceWatch watch;
    watch.Attach(*level, 0.0f);
    const std::vector<RacerStall> racers = watch.Describe(0.0f);
    ASSERT_EQ(racers.size(), 3u);
    EXPECT_EQ(racers[0].racer, "player");
    EXPECT_EQ(racers[1].racer, "opponent 1");
    EXPECT_EQ(racers[2].racer, "opponent 2");

    watch.Frame(kFrame);
    EXPECT_FALSE(watch.sawBadPosition());
    player->SetPosition({0, std::numeric_limits<float>::quiet_NaN(), 0});
    watch.Frame(2 * kFrame);
    EXPECT_TRUE(watch.sawBadPosition());
}

TEST(RaceWatchTest, EachRacerTallyCountsItsLaunchesTrapsFallAndPlaceAtTheFinish) {
    engine::HeadlessApp app;
    engine::Scene& scene = app.engine().activeScene();
    engine::GameObject* level = scene.CreateGameObject("Level");
    RacerChannels* racers[3];
    const char* tags[] = {"Enemy", "Player", "Enemy"};
    for (int i = 0; i < 3; ++i)
        racers[i] = AddBareRacer(scene, *level, tags[i])->parent()->gameObject()->AddComponent<RacerChannels>();
    RaceWatch watch;
    watch.Attach(*level, 0.0f);
    EXPECT_EQ(watch.FirstToFinish(), "");
    RacerChannels &opponent1 = *racers[0], &player = *racers[1], &opponent2 = *racers[2];
    player.endCharge.Raise();
    player.endCharge.Raise();
    player.OnGetTrapped.Raise();
    opponent1.endCharge.Raise();
    opponent1.failDown.Raise();
    opponent2.onPlayerReachedEnd.Raise();  // first in
    player.onPlayerReachedEnd.Raise();
    player.onPlayerReachedEnd.Raise();  // a racer finishes once, however often its sensor fires

    const std::vector<RacerTally> tallies = watch.Tallies();
    ASSERT_EQ(tallies.size(), 3u);
    const struct {
        const char* racer;
        int jumps, trapCatches, finishPlace;
        bool fell;
    } expected[] = {{"player", 2, 1, 2, false}, {"opponent 1", 1, 0, 0, true}, {"opponent 2", 0, 0, 1, false}};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(tallies[i].racer, expected[i].racer);
        EXPECT_EQ(tallies[i].jumps, expected[i].jumps) << expected[i].racer;
        EXPECT_EQ(tallies[i].trapCatches, expected[i].trapCatches) << expected[i].racer;
        EXPECT_EQ(tallies[i].finishPlace, expected[i].finishPlace) << expected[i].racer;
        EXPECT_EQ(tallies[i].fell, expected[i].fell) << expected[i].racer;
    }
    EXPECT_EQ(watch.FirstToFinish(), "opponent 2");
    EXPECT_EQ(watch.playerLaunches(), 2);
}

// --- A stuck racer in the real game ---

namespace {

struct StuckCase {
    const char* name;
    std::function<void(engine::GameObject& opponent)> stick;
    RacerActivity activity;
    const char* doing;  // the start of what the report says it does
    const char* below;  // the tag of what stands below it, "" for nothing
};

class StallReport : public ::testing::TestWithParam<StuckCase> {
protected:
    void TearDown() override { engine::Settings::Uninstall(); }
};

// Every opponent is stuck the same way, so that none of them ends the race before the report is read; the
// player's racer, on nobody's finger, waits for a drag after the starting tap's jump.
void StickEveryOpponent(engine::GameObject& level, const StuckCase& c) {
    std::vector<PlayerManager*> rules;
    level.GetComponentsInChildren(rules);
    for (PlayerManager* rule : rules)
        if (rule->CompareTag("Enemy")) c.stick(*rule->gameObject());
}

}  // namespace

TEST_P(StallReport, NamesEachStuckRacerAndWhatItIsDoing) {
    const StuckCase& c = GetParam();
    QuietLog quiet;
    RaceWatch watch;
    SimulatedLevel race(1, 3);
    ASSERT_TRUE(RunWatched(race, watch, 900, [&c](engine::GameObject& level) { StickEveryOpponent(level, c); }));
    const std::vector<RacerStall> racers = watch.Describe(engine::Time::time());
    ASSERT_EQ(racers.size(), 4u);
    EXPECT_EQ(racers[0].racer, "player");
    EXPECT_EQ(racers[0].activity, RacerActivity::WaitingForDrag) << racers[0].doing;
    for (size_t i = 1; i < racers.size(); ++i) {
        const RacerStall& stuck = racers[i];
        const std::string who = "opponent " + std::to_string(i);
        EXPECT_EQ(stuck.racer, who);
        EXPECT_EQ(stuck.activity, c.activity) << stuck.doing;
        EXPECT_EQ(stuck.belowTag, c.below) << stuck.belowName;
        EXPECT_GT(stuck.stillSeconds, 5.0f);
        EXPECT_EQ(FormatRacerStall(stuck).rfind("  " + who + ": " + c.doing, 0), 0u) << FormatRacerStall(stuck);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StallReport,
    ::testing::Values(
        // Its probe sees nothing at any power: the sweep reaches the top and stays there.
        StuckCase{"ArcHitsNothing",
                  [](engine::GameObject& opponent) {
                      opponent.GetComponentInChildren<TestTrajectory>()->layer = kNoLayer;
                      // Held at full power for good: no jump at the end of a fruitless sweep.
                      opponent.GetComponent<AimingAI>()->sweepEndFrames = 1 << 30;
                  },
                  RacerActivity::AimingAtFullPower, "sweeping at full power 7.0, its arc hits nothing", "Ground"},
        // Its landing rule runs but has no channel to hand the turn back on.
        StuckCase{"TurnNeverHandedBack",
                  [](engine::GameObject& opponent) { opponent.GetComponent<PlayerManager>()->playerStopped = {}; },
                  RacerActivity::TurnNeverCame, "its landing was handed over, but its next turn never came", "Tile"}),
    [](const ::testing::TestParamInfo<StuckCase>& param) { return std::string(param.param.name); });

TEST(RaceWatchTest, ARaceWaitsOnItsPlayerOnlyWhenEveryOpponentIsOutOfIt) {
    QuietLog quiet;
    // Opponents taken out of the race (their bodies gone, as after a fall), one of them left stuck on its sweep.
    for (const bool oneStuck : {false, true}) {
        RaceWatch watch;
        SimulatedLevel race(1, 3);
        ASSERT_TRUE(RunWatched(race, watch, 600, [oneStuck](engine::GameObject& level) {
            std::vector<RagdollManager*> bodies;
            level.GetComponentsInChildren(bodies);
            bool first = true;
            for (RagdollManager* body : bodies) {
                if (body->CompareTag("Player")) continue;
                if (oneStuck && first)
                    body->GetComponentInChildren<TestTrajectory>()->layer = kNoLayer;
                else
                    body->root->gameObject()->SetActive(false);
                first = false;
            }
        }));
        EXPECT_EQ(watch.Describe(engine::Time::time())[0].activity, RacerActivity::WaitingForDrag);
        EXPECT_EQ(watch.WaitsOnPlayer(), !oneStuck) << (oneStuck ? "one opponent stuck" : "every opponent gone");
        engine::Settings::Uninstall();
    }
}
