// Tapping free: press patterns driven frame by frame through the scripted input, on game time.
#include "subsystems/race/rules/TapHandler.h"

#include <optional>
#include <vector>

#include "engine/log/LogCapture.h"
#include "engine/time/Time.h"
#include "subsystems/race/rules/RulesFixture.h"

namespace rules_test {
namespace {

// One press: starts `at` seconds after the tapping phase began and lasts `held` seconds; held 0 is a tap inside
// the frame of `at`.
struct Press {
    float at;
    float held;
};

// Presses every `every` seconds, each held `held`, from `from` until `until`.
std::vector<Press> Every(float every, float held, float from, float until) {
    std::vector<Press> presses;
    for (float t = from; t < until - 1e-4f; t += every) presses.push_back({t, held});
    return presses;
}

class TapHandlerTest : public RulesFixture {
protected:
    CountedChannel freed;
    TapHandler* tap = nullptr;
    int taps = 0;

    TapHandlerTest() {
        GameObject* go = scene.CreateGameObject("Player");
        tap = go->AddComponent<TapHandler>();
        tap->tapTime = 2.0f;
        tap->timeBetweenTaps = 0.3f;
        tap->freeFromTrap = freed.get();
        tap->ontap.AddListener([this] { ++taps; });
        Run(1.0f);  // game time well past zero, as in a level
    }

    // What taps: a finger, Space, or the gamepad's A.
    enum class Tapper { Finger, Space, PadA };
    Tapper tapper = Tapper::Finger;
    void Hold(bool down) {
        switch (tapper) {
            case Tapper::Finger: down ? input.Press({10, 10}) : input.Release(); break;
            case Tapper::Space: input.SetKey(engine::KeyCode::Space, down); break;
            case Tapper::PadA: input.SetGamepadButton(engine::GamepadButton::South, down); break;
        }
    }

    // Runs the presses frame by frame for `seconds`; returns when the player was freed, seconds after StartTap.
    std::optional<float> Play(const std::vector<Press>& presses, float seconds) {
        tap->StartTap();
        const float start = engine::Time::time();
        const int frames = static_cast<int>(std::lround(seconds / kFrame));
        std::optional<float> freedAt;
        bool held = false;
        for (int f = 1; f <= frames; ++f) {
            const float t = static_cast<float>(f) * kFrame;
            bool down = false, tapped = false;
            for (const Press& p : presses) {
                down = down || (t >= p.at - 1e-4f && t < p.at + p.held - 1e-4f);
                tapped = tapped || (p.held == 0 && std::abs(t - p.at) < kFrame * 0.5f);
            }
            if (tapped) {
                Hold(true);
                Hold(false);
                held = false;
            } else if (down != held) {
                Hold(down);
                held = down;
            }
            Frame();
            if (!freedAt && freed.raised > 0) freedAt = engine::Time::time() - start;
        }
        return freedAt;
    }
};

struct TapCase {
    const char* what;
    std::vector<Press> presses;
    float earliest;  // s after StartTap; a negative value: never freed
    float latest;
};

class TapPatternTest : public TapHandlerTest, public ::testing::WithParamInterface<TapCase> {};

TEST_P(TapPatternTest, TheCountRunsFromThePressThatFollowsEveryPauseOrLongPress) {
    const TapCase& c = GetParam();
    const std::optional<float> freedAt = Play(c.presses, 6.0f);
    if (c.earliest < 0) {
        EXPECT_FALSE(freedAt) << c.what << ": freed at " << freedAt.value_or(-1);
        return;
    }
    ASSERT_TRUE(freedAt) << c.what;
    EXPECT_GE(*freedAt, c.earliest) << c.what;
    EXPECT_LE(*freedAt, c.latest) << c.what;
    EXPECT_EQ(freed.raised, 1) << "freed once";
}

std::vector<Press> Join(std::vector<Press> a, const std::vector<Press>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

INSTANTIATE_TEST_SUITE_P(
    Patterns, TapPatternTest,
    ::testing::Values(
        TapCase{"quick taps free about two seconds after the first", Every(0.2f, 0.1f, 0.5f, 6.0f), 2.4f, 2.6f},
        TapCase{"taps each inside one frame free as quick taps do", Every(0.2f, 0, 0.5f, 6.0f), 2.4f, 2.6f},
        TapCase{"a pause of half a second restarts the count",
                Join(Every(0.2f, 0.1f, 0.5f, 1.5f), Every(0.2f, 0.1f, 2.0f, 6.0f)), 3.9f, 4.1f},
        TapCase{"a press held too long restarts the count from the next press",
                Join(Join(Every(0.2f, 0.1f, 0.5f, 1.3f), {{1.3f, 0.6f}}), Every(0.2f, 0.1f, 2.1f, 6.0f)), 4.0f, 4.2f},
        TapCase{"no taps never free", {}, -1, -1},
        TapCase{"taps too far apart never free", Every(0.4f, 0.1f, 0.5f, 6.0f), -1, -1}));

TEST_F(TapHandlerTest, EveryPressOfThePhaseIsReportedAndTheReleaseIsLogged) {
    engine::LogCapture log;
    // Presses at 0.2, 0.4, ... 2.8 s; the player is free at about 2.2 s, after the eleventh.
    Play(Every(0.2f, 0.1f, 0.2f, 3.0f), 3.0f);
    EXPECT_EQ(taps, 11) << "presses after the release are not part of the phase";
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "Finished"));
    EXPECT_FALSE(tap->tapping());

    tap->StartTap();
    input.QueueTap({10, 10});
    Frame();
    Frame();
    EXPECT_EQ(taps, 12) << "a new phase reports presses again";
}

TEST_F(TapHandlerTest, SpaceAndTheGamepadsAFreeThePlayerAsAFingerDoes) {
    struct Case {
        const char* what;
        Tapper tapper;
        float held;  // s each tap is held; 0 taps inside one frame
    };
    const Case cases[] = {
        {"Space", Tapper::Space, 0.1f},
        {"Space tapped inside a frame", Tapper::Space, 0},
        {"the gamepad's A", Tapper::PadA, 0.1f},
        {"the gamepad's A tapped inside a frame", Tapper::PadA, 0},
    };
    for (const Case& c : cases) {
        tapper = c.tapper;
        freed.raised = 0;
        const std::optional<float> freedAt = Play(Every(0.2f, c.held, 0.5f, 4.0f), 4.0f);
        ASSERT_TRUE(freedAt) << c.what;
        EXPECT_GE(*freedAt, 2.4f) << c.what;
        EXPECT_LE(*freedAt, 2.6f) << c.what;
        EXPECT_EQ(freed.raised, 1) << c.what;
    }
}

TEST_F(TapHandlerTest, PressesOutsideTheTappingPhaseAreIgnored) {
    input.QueueTap({10, 10});
    Run(0.1f);
    EXPECT_EQ(taps, 0);
    EXPECT_EQ(freed.raised, 0);
}

}  // namespace
}  // namespace rules_test
