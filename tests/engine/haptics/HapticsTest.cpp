// The haptics service: patterns reach the back end with their type, continuous haptics carry their values,
// the global switch and bad values are handled, and the controller back end stays quiet without a controller.
#include "engine/haptics/Haptics.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include <cmath>
#include <limits>

#include "engine/haptics/HapticsRecorder.h"
#include "engine/haptics/SdlHaptics.h"
#include "engine/log/LogCapture.h"

namespace engine {
namespace {

// The service keeps its back end and its on/off switch as global state, so setup installs this
// fixture's recorder and teardown takes it out again. The recorder dies with the fixture. Were the
// pointer left in place, a later call would reach a destroyed object, and a switch left off would
// silence the next test.
class HapticsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Haptics::SetBackend(&recorder);
        Haptics::SetHapticsActive(true);
    }
    void TearDown() override {
        Haptics::SetBackend(nullptr);
        Haptics::SetHapticsActive(true);
    }
    HapticsRecorder recorder;
};

TEST_F(HapticsTest, EveryPatternReachesTheBackEndWithItsOwnType) {
    const HapticTypes played[] = {
        HapticTypes::Selection,   HapticTypes::Success,      HapticTypes::Warning,
        HapticTypes::Failure,     HapticTypes::LightImpact,  HapticTypes::MediumImpact,
        HapticTypes::HeavyImpact, HapticTypes::RigidImpact,  HapticTypes::SoftImpact,
    };
    for (HapticTypes type : played) Haptics::PlayPattern(type);

    // Fatal on a mismatch, because the loop below indexes calls() by the positions in played.
    ASSERT_EQ(recorder.calls().size(), std::size(played));
    for (size_t i = 0; i < std::size(played); ++i) {
        EXPECT_EQ(recorder.calls()[i].kind, HapticCall::Kind::Pattern);
        EXPECT_EQ(recorder.calls()[i].type, played[i]) << HapticTypeName(played[i]);
    }
}

TEST_F(HapticsTest, PatternNumbersAndNamesAreTheFixedOnes) {
    struct Case {
        int number;
        const char* name;
    };
    // Ten named values run from 0 to 9. The numbers just outside, 10 and -1, must both give
    // "Unknown" instead of reading past a table.
    const Case cases[] = {{0, "Selection"},   {1, "Success"},      {2, "Warning"},     {3, "Failure"},
                          {4, "LightImpact"}, {5, "MediumImpact"}, {6, "HeavyImpact"}, {7, "RigidImpact"},
                          {8, "SoftImpact"},  {9, "None"},         {10, "Unknown"},    {-1, "Unknown"}};
    for (const Case& c : cases) EXPECT_EQ(HapticTypeName(static_cast<HapticTypes>(c.number)), c.name) << c.number;
}

TEST_F(HapticsTest, NoneAndNumbersOutsideTheListPlayNothing) {
    Haptics::PlayPattern(HapticTypes::None);
    Haptics::PlayPattern(static_cast<HapticTypes>(42));
    EXPECT_TRUE(recorder.calls().empty());
}

TEST_F(HapticsTest, ContinuousHapticsCarryTheirValuesAndStopFollows) {
    Haptics::PlayContinuous(0.2f, 0.75f, 1.0f);
    Haptics::Stop();

    ASSERT_EQ(recorder.calls().size(), 2u);
    const HapticCall& loop = recorder.calls()[0];
    EXPECT_EQ(loop.kind, HapticCall::Kind::Continuous);
    EXPECT_FLOAT_EQ(loop.intensity, 0.2f);
    EXPECT_FLOAT_EQ(loop.sharpness, 0.75f);
    EXPECT_FLOAT_EQ(loop.duration, 1.0f);
    EXPECT_EQ(recorder.calls()[1].kind, HapticCall::Kind::Stop);
}

TEST_F(HapticsTest, ContinuousValuesOutsideTheRangeAreClampedAndEmptyDurationsDropped) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        float intensity, sharpness, duration;
        bool plays;
        float wantIntensity, wantSharpness;
    };
    // In the first row 1.5 is cut to 1 and -0.5 is raised to 0. A NaN intensity becomes 0 and
    // still plays, while a NaN duration drops the call just as zero and negative ones do. NaN
    // compares false with everything, so a bare "duration <= 0" test would let it through.
    const Case cases[] = {
        {1.5f, -0.5f, 0.5f, true, 1.0f, 0.0f},
        {nan, 0.5f, 0.5f, true, 0.0f, 0.5f},
        {0.5f, 0.5f, 0.0f, false, 0, 0},
        {0.5f, 0.5f, -1.0f, false, 0, 0},
        {0.5f, 0.5f, nan, false, 0, 0},
    };
    for (const Case& c : cases) {
        // The recorder gathers calls across rows, so without this the count would include the rows
        // before.
        recorder.Clear();
        Haptics::PlayContinuous(c.intensity, c.sharpness, c.duration);
        ASSERT_EQ(recorder.calls().size(), c.plays ? 1u : 0u) << c.intensity << " " << c.duration;
        // A dropped row has no call to index, and its two wanted values are only fillers.
        if (!c.plays) continue;
        EXPECT_FLOAT_EQ(recorder.calls()[0].intensity, c.wantIntensity);
        EXPECT_FLOAT_EQ(recorder.calls()[0].sharpness, c.wantSharpness);
    }
}

TEST_F(HapticsTest, WhileSwitchedOffNothingPlaysButStopStillGetsThrough) {
    Haptics::SetHapticsActive(false);
    Haptics::PlayPattern(HapticTypes::HeavyImpact);
    Haptics::PlayContinuous(0.5f, 0.5f, 1.0f);
    Haptics::Stop();  // a vibration started before the switch went off must still be stoppable
    ASSERT_EQ(recorder.calls().size(), 1u);
    EXPECT_EQ(recorder.calls()[0].kind, HapticCall::Kind::Stop);

    Haptics::SetHapticsActive(true);
    Haptics::PlayPattern(HapticTypes::HeavyImpact);
    // The recorder was not cleared, so the two calls are the earlier Stop and this pattern.
    // Nothing asked for while switched off is played later.
    EXPECT_EQ(recorder.calls().size(), 2u);
}

TEST_F(HapticsTest, WithoutABackEndCallsAreDropped) {
    // The recorder is still alive but detached, so its empty list shows that the service kept no
    // other way to reach it.
    Haptics::SetBackend(nullptr);
    Haptics::PlayPattern(HapticTypes::Success);
    Haptics::PlayContinuous(1, 1, 1);
    Haptics::Stop();
    EXPECT_TRUE(recorder.calls().empty());
}

TEST(RumbleShapes, ImpactsGrowWithTheirWeightAndNoneIsSilent) {
    // Adds both motors' levels in an int, since two full 16-bit levels make 131070, more than 16
    // bits can hold.
    auto strength = [](HapticTypes t) {
        const Rumble r = RumbleForPattern(t);
        return static_cast<int>(r.lowFrequency) + r.highFrequency;
    };
    EXPECT_LT(strength(HapticTypes::LightImpact), strength(HapticTypes::MediumImpact));
    EXPECT_LT(strength(HapticTypes::MediumImpact), strength(HapticTypes::HeavyImpact));
    EXPECT_GT(RumbleForPattern(HapticTypes::RigidImpact).highFrequency,
              RumbleForPattern(HapticTypes::RigidImpact).lowFrequency);
    EXPECT_GT(RumbleForPattern(HapticTypes::SoftImpact).lowFrequency,
              RumbleForPattern(HapticTypes::SoftImpact).highFrequency);
    // Numbers 0 to 8 are the patterns that play, Selection to SoftImpact. 9 is None, checked
    // below.
    for (int i = 0; i < 9; ++i) EXPECT_GT(RumbleForPattern(static_cast<HapticTypes>(i)).milliseconds, 0u) << i;
    const Rumble none = RumbleForPattern(HapticTypes::None);
    EXPECT_EQ(none.lowFrequency + none.highFrequency + none.milliseconds, 0u);
}

TEST(RumbleShapes, ContinuousRumbleFollowsIntensitySharpnessAndDuration) {
    struct Case {
        float intensity, sharpness, duration;
        uint16_t low, high;
        uint32_t ms;
    };
    // The default loop's row shows the split and the rounding: 0.2 of 65535 is 13107 for the light
    // motor, and at sharpness 0.75 the heavy motor gets half of that, 6553.5, rounded up to 6554.
    // The last row has no strength but keeps its full length of 2000 ms.
    const Case cases[] = {
        {1.0f, 0.5f, 1.0f, 65535, 65535, 1000},  // even sharpness drives both motors fully
        {1.0f, 0.0f, 0.25f, 65535, 0, 250},      // dull: heavy motor only
        {1.0f, 1.0f, 0.5f, 0, 65535, 500},       // sharp: light motor only
        {0.2f, 0.75f, 1.0f, 6554, 13107, 1000},  // the loop the game uses by default
        {0.0f, 0.5f, 2.0f, 0, 0, 2000},
    };
    for (const Case& c : cases) {
        const Rumble r = RumbleForContinuous(c.intensity, c.sharpness, c.duration);
        EXPECT_EQ(r.lowFrequency, c.low) << c.intensity << "/" << c.sharpness;
        EXPECT_EQ(r.highFrequency, c.high) << c.intensity << "/" << c.sharpness;
        EXPECT_EQ(r.milliseconds, c.ms);
    }
}

TEST(SdlHapticsBackEnd, WithoutAControllerEveryCallIsQuiet) {
    SdlHaptics haptics;
    ASSERT_FALSE(haptics.hasController());  // the test machine has none
    // Starts after the constructor, so whatever is logged while looking for a controller does not
    // count here.
    LogCapture capture;
    for (int i = 0; i < 3; ++i) {
        haptics.PlayPattern(HapticTypes::HeavyImpact);
        haptics.PlayContinuous(0.5f, 0.5f, 1.0f);
        haptics.Stop();
    }
    SDL_Event removed{};
    removed.type = SDL_CONTROLLERDEVICEREMOVED;
    // SDL gives an instance ID in a removal and a device index in an arrival. Neither number
    // belongs to a device the back end has open.
    removed.cdevice.which = 7;
    haptics.HandleEvent(removed);
    SDL_Event added{};
    added.type = SDL_CONTROLLERDEVICEADDED;
    added.cdevice.which = 3;  // no such device: nothing to open
    haptics.HandleEvent(added);
    EXPECT_FALSE(haptics.hasController());
    // Only warnings and errors count as noise; the test leaves room for info and debug lines.
    EXPECT_EQ(capture.Count(LogLevel::Warning) + capture.Count(LogLevel::Error), 0);
}

}  // namespace
}  // namespace engine
