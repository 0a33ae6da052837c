// Landings that would not end by themselves: a body that keeps creeping, a body still sliding long after its
// launch, a racer that lands on its feet, and a standing racer whose hips touch the tile again.
#include "subsystems/racer/RestSettler.h"

#include "subsystems/race/rules/RacerFixture.h"
#include "subsystems/racer/FootLanding.h"

namespace racer_test {
namespace {

constexpr float kCreepTime = 0.3f;    // s
constexpr float kLongestLeap = 1.0f;  // s, short for the test

class RestSettlerTest : public RacerFixture {
protected:
    RestSettler* settler = nullptr;

    void AddSettler() {
        settler = ragdoll->AddComponent<RestSettler>();
        settler->creepTime = kCreepTime;
        settler->longestLeap = kLongestLeap;
    }
    // Keeps every body moving along x at `speed` until the settler stops them; the seconds that took, or -1.
    float PushUntilSettled(float speed, float seconds) {
        std::vector<engine::Rigidbody*> bodies;
        ragdoll->GetComponentsInChildren(bodies);
        for (float t = 0; t < seconds; t += kFrame) {
            for (engine::Rigidbody* body : bodies) body->SetVelocity({speed, 0.0f, 0.0f});
            Frame();
            if (settler->settledCount() > 0) return t + kFrame;
        }
        return -1;
    }
};

struct SlideCase {
    const char* what;
    float speed;     // m/s the body is kept sliding at
    bool launched;   // the slide follows a launch
    float settlesAfter;  // s, or -1: not within 3 s
};

class SlideTest : public RestSettlerTest, public ::testing::WithParamInterface<SlideCase> {};

TEST_P(SlideTest, ALandedBodyIsStoppedOnceItOnlyCreepsOrItsLeapHasLastedTooLong) {
    const SlideCase& c = GetParam();
    AddSlab("Ground");
    BuildRacer(Lying());
    AddSettler();
    ASSERT_TRUE(RunUntil([&] { return manager->waitingForStop(); }, 0.5f));
    if (c.launched) manager->startFollow = true;  // in its flight setting, as from a launch just now

    const float settled = PushUntilSettled(c.speed, 3.0f);
    if (c.settlesAfter < 0) {
        EXPECT_LT(settled, 0.0f) << c.what;
        EXPECT_TRUE(manager->waitingForStop()) << c.what << ": still waiting, as a sliding body should";
        return;
    }
    EXPECT_NEAR(settled, c.settlesAfter, 2.5f * kFrame) << c.what;
    // Asleep, it reads still: the landing rule stands it up on the next frame and hands it over a second later.
    EXPECT_FLOAT_EQ(glm::length(hipBody->velocity()), 0.0f);
    Frame();
    EXPECT_FALSE(manager->waitingForStop()) << c.what;
    Run(1.04f);
    EXPECT_EQ(stopped.raised, 1) << c.what;
}

INSTANTIATE_TEST_SUITE_P(Slides, SlideTest,
                         ::testing::Values(SlideCase{"creeping", 0.15f, false, kCreepTime},
                                           SlideCase{"just under the creep speed", 0.29f, false, kCreepTime},
                                           SlideCase{"sliding", 0.6f, false, -1.0f},
                                           SlideCase{"sliding long after a launch", 0.6f, true, kLongestLeap}),
                         [](const ::testing::TestParamInfo<SlideCase>& slide) {
                             std::string name = slide.param.what;
                             for (char& ch : name)
                                 if (ch == ' ') ch = '_';
                             return name;
                         });

TEST_F(RestSettlerTest, ABodyThatComesToRestByItselfIsLeftToTheLandingRule) {
    AddSlab("Ground");
    BuildRacer(Lying());
    AddSettler();
    settler->creepTime = 10.0f;  // never creeping long enough
    ASSERT_TRUE(RunUntil([&] { return !manager->waitingForStop() && stopped.raised == 0; }, 5.0f));
    EXPECT_EQ(settler->settledCount(), 0);
}

struct FeetCase {
    const char* tag;
    bool feetCount;  // the feet relay their contacts
    bool launched;   // in the flight setting
    bool arms;
};

class FeetTest : public RestSettlerTest, public ::testing::WithParamInterface<FeetCase> {};

TEST_P(FeetTest, ARacerLandingOnItsFeetStartsTheWaitForRestOnTheTrack) {
    const FeetCase& c = GetParam();
    AddSlab(c.tag);
    BuildRacer();  // upright, the soles just above the slab: the hips never touch it
    if (c.feetCount)
        for (const char* leg : {"Leg.L", "Leg.R"}) Limb(leg).AddComponent<FootLanding>();
    manager->startFollow = c.launched;
    EXPECT_EQ(RunUntil([&] { return manager->waitingForStop(); }, 1.0f), c.arms) << c.tag;
}

INSTANTIATE_TEST_SUITE_P(Surfaces, FeetTest,
                         ::testing::Values(FeetCase{"Tile", true, true, true}, FeetCase{"Ground", true, true, true},
                                           FeetCase{"Turn", true, true, true}, FeetCase{"Target", true, true, false},
                                           FeetCase{"Ground", false, true, false},
                                           FeetCase{"Ground", true, false, false}),
                         [](const ::testing::TestParamInfo<FeetCase>& feet) {
                             return std::string(feet.param.tag) + (feet.param.feetCount ? "" : "_hipsOnly") +
                                    (feet.param.launched ? "" : "_beforeAnyLaunch");
                         });

TEST_F(RestSettlerTest, ALeapLyingStillOnSomethingThatIsNoLandingEndsOnceItHasLastedTooLong) {
    AddSlab("Enemy");  // another racer's body, say: its touch arms nothing
    BuildRacer(Lying());
    AddSettler();
    Run(0.1f);
    manager->startFollow = true;  // in its flight setting, as from a launch just now
    EXPECT_FALSE(RunUntil([&] { return manager->waitingForStop(); }, kLongestLeap - 0.1f)) << "not yet too long";
    EXPECT_TRUE(RunUntil([&] { return manager->waitingForStop(); }, kCreepTime + 0.2f));
    EXPECT_TRUE(RunUntil([&] { return stopped.raised == 1; }, kCreepTime + 1.2f)) << "stood up and handed over";
}

TEST_F(RestSettlerTest, AStoodUpRacerIsNotWatchedAgainUntilItsNextLaunch) {
    AddSlab("Ground");
    BuildRacer(Lying());
    ASSERT_TRUE(RunUntil([&] { return manager->waitingForStop(); }, 0.5f));
    ASSERT_TRUE(RunUntil([&] { return !manager->waitingForStop(); }, 5.0f)) << "stood up";
    Run(1.04f);
    ASSERT_EQ(stopped.raised, 1);

    // Crouching or knocked over on its tile, the hips touch it again: no landing, no second hand-over.
    const auto layDown = [&] {
        root->transform()->SetLocalPosition(Lying().rootLocalPosition + Vector3(0.0f, 0.3f, 0.0f));
        root->transform()->SetLocalEulerAngles(Lying().rootEuler);
    };
    layDown();
    EXPECT_FALSE(RunUntil([&] { return manager->waitingForStop(); }, 1.0f));
    Run(1.5f);
    EXPECT_EQ(stopped.raised, 1);

    // After a launch its next touch of the track is a landing again.
    manager->StartProject();
    layDown();
    EXPECT_TRUE(RunUntil([&] { return manager->waitingForStop(); }, 3.0f));
}

}  // namespace
}  // namespace racer_test
