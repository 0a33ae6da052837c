// Haptics only while the vibration switch is on (seen through the haptics recorder), the log line per pattern,
// and the continuous vibration that ignores the switch.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/Engine.h"
#include "engine/haptics/Haptics.h"
#include "engine/haptics/HapticsRecorder.h"
#include "engine/log/LogCapture.h"
#include "subsystems/feedback/VibrationBehaviour.h"

using namespace engine;
using Korvane::BoolVariable;
using Korvane::Managers::VibrationBehaviour;

namespace {

// Plays haptic patterns through the component and reads what reached the backend from a recorder.
// SetUp installs the recorder, links the component to a switch variable that starts on, and runs
// one frame. Patterns runs two tests for each handler, one with the switch on and one with it off.
// The continuous vibration is tested apart because it does not consult the switch.
class VibrationBehaviourTest : public ::testing::Test {
protected:
    void SetUp() override {
        Haptics::SetBackend(&recorder);
        // Starting from off makes the later check meaningful: the service can only be found active
        // if the component turned it on.
        Haptics::SetHapticsActive(false);  // the component switches the service on itself
        vibration = engine.activeScene().CreateGameObject("haptics")->AddComponent<VibrationBehaviour>();
        vibration->vibrationStatus = &vibrationOn;
        engine.Tick(1 / 60.0f);
    }
    // The backend and the active flag belong to the static Haptics service and outlast a test. The
    // recorder is a member of the fixture, so it must be detached before it is destroyed, or the
    // service would keep a dangling pointer.
    void TearDown() override {
        Haptics::SetBackend(nullptr);
        Haptics::SetHapticsActive(true);
    }
    Engine engine;
    HapticsRecorder recorder;
    BoolVariable vibrationOn{true};
    VibrationBehaviour* vibration = nullptr;
};

struct PatternCase {
    const char* name;
    // Holds either a pointer to a member function, which std::function calls on the object passed
    // in, or a lambda. Custom needs the lambda because it takes an argument of its own.
    std::function<void(VibrationBehaviour&)> play;
    HapticTypes type;
};

class Patterns : public VibrationBehaviourTest, public ::testing::WithParamInterface<PatternCase> {};

}  // namespace

TEST_F(VibrationBehaviourTest, TheServiceIsSwitchedOnBeforeTheFirstFrame) { EXPECT_TRUE(Haptics::hapticsActive()); }

TEST_P(Patterns, EachHandlerPlaysItsPatternAndLogsItsName) {
    LogCapture log;
    GetParam().play(*vibration);
    // An assertion that stops the test, since the lines below index the first call and would read
    // past the end of an empty list.
    ASSERT_EQ(recorder.calls().size(), 1u);
    EXPECT_EQ(recorder.calls()[0].kind, HapticCall::Kind::Pattern);
    EXPECT_EQ(recorder.calls()[0].type, GetParam().type);
    EXPECT_TRUE(log.Contains(LogLevel::Info, std::string("Vibration ") + std::string(HapticTypeName(GetParam().type))));
}

TEST_P(Patterns, WithVibrationOffNothingPlaysAndNothingIsLogged) {
    vibrationOn.SetValue(false);
    LogCapture log;
    GetParam().play(*vibration);
    EXPECT_TRUE(recorder.calls().empty());
    EXPECT_FALSE(log.Contains("Vibration"));
}

INSTANTIATE_TEST_SUITE_P(
    VibrationBehaviour, Patterns,
    ::testing::Values(PatternCase{"Light", &VibrationBehaviour::Light, HapticTypes::LightImpact},
                      PatternCase{"Soft", &VibrationBehaviour::Soft, HapticTypes::SoftImpact},
                      PatternCase{"Medium", &VibrationBehaviour::Medium, HapticTypes::MediumImpact},
                      PatternCase{"Heavy", &VibrationBehaviour::Heavy, HapticTypes::HeavyImpact},
                      PatternCase{"Success", &VibrationBehaviour::Success, HapticTypes::Success},
                      PatternCase{"Failure", &VibrationBehaviour::Failure, HapticTypes::Failure},
                      PatternCase{"Rigid", &VibrationBehaviour::Rigid, HapticTypes::RigidImpact},
                      PatternCase{"Selection", &VibrationBehaviour::Selection, HapticTypes::Selection},
                      PatternCase{"Warning", &VibrationBehaviour::Warning, HapticTypes::Warning},
                      PatternCase{"Custom", [](VibrationBehaviour& v) { v.Custom(HapticTypes::RigidImpact); },
                                  HapticTypes::RigidImpact}),
    [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

// Three calls leave two records: the first Heavy and the final Light. The middle Heavy is dropped,
// not held back until the switch returns, so index 1 must be the light impact.
TEST_F(VibrationBehaviourTest, ASwitchChangeTakesEffectAtTheNextCall) {
    vibration->Heavy();
    vibrationOn.SetValue(false);
    vibration->Heavy();
    vibrationOn.SetValue(true);
    vibration->Light();
    ASSERT_EQ(recorder.calls().size(), 2u);
    EXPECT_EQ(recorder.calls()[1].type, HapticTypes::LightImpact);
}

// The switch is off throughout, yet all three calls arrive. StartLoop supplies intensity 0.2,
// sharpness 0.75 and 1 s by itself, while CustomLoop passes its arguments in that same order. The
// stop is recorded as a call too.
TEST_F(VibrationBehaviourTest, TheLoopUsesItsDefaultsAndPlaysAlsoWithVibrationOff) {
    vibrationOn.SetValue(false);
    vibration->StartLoop();
    vibration->CustomLoop(0.5f, 0.1f, 3.0f);
    vibration->StopLoop();
    ASSERT_EQ(recorder.calls().size(), 3u);
    const HapticCall& loop = recorder.calls()[0];
    EXPECT_EQ(loop.kind, HapticCall::Kind::Continuous);
    EXPECT_FLOAT_EQ(loop.intensity, 0.2f);
    EXPECT_FLOAT_EQ(loop.sharpness, 0.75f);
    EXPECT_FLOAT_EQ(loop.duration, 1.0f);
    const HapticCall& custom = recorder.calls()[1];
    EXPECT_FLOAT_EQ(custom.intensity, 0.5f);
    EXPECT_FLOAT_EQ(custom.sharpness, 0.1f);
    EXPECT_FLOAT_EQ(custom.duration, 3.0f);
    EXPECT_EQ(recorder.calls()[2].kind, HapticCall::Kind::Stop);
}
