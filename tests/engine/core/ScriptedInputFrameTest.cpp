/*
 * Drives an engine frame by frame with scripted pointer, key, gamepad and touch actions and checks
 * what the static Input functions report. Actions called directly between two ticks all count for
 * the next tick, while queued ones are played back one frame at a time. Input is shared by the
 * whole process and reads from the back end installed last, so a back end has to be installed
 * before the ticks that should see it. The checks come after a tick, as that is when Input takes
 * in the new state.
 */
#include "engine/input/ScriptedInput.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"

namespace engine {
namespace {

// One letter per frame: 'D' pressed this frame, 'H' held, 'U' released this frame, '.' up; both edges in one
// frame: 'T' a tap inside it (up at its end), 'R' released and pressed again (held at its end).
char PointerLetter() {
    const bool down = Input::GetMouseButtonDown(), up = Input::GetMouseButtonUp(), held = Input::GetMouseButton();
    // Both edges must be tested first, or a tap within one frame would read as a plain 'D'. The
    // held state at the end of the frame then tells the two cases apart.
    if (down && up) return held ? 'R' : 'T';
    if (down) return 'D';
    if (up) return 'U';
    return held ? 'H' : '.';
}

class ScriptedInputTest : public ::testing::Test {
protected:
    // Input keeps the back end across tests, so each test installs its own.
    void SetUp() override { input_.Install(); }

    Engine engine_;
    ScriptedInput input_;
};

// Each case plays a script and spells the frames as letters. A tap held n frames gives 'D', then
// n-1 times 'H', then 'U': 3 gives DHHU, 1 gives DU, and 0 puts both edges in one frame, T. A drag
// over 4 frames is held for 5, the press at its start plus 4 steps, before the 'U'. A release with
// nothing held makes no edge.
TEST_F(ScriptedInputTest, PressedAndReleasedEdgesLastExactlyOneFrameAndBothShowForATapInsideOne) {
    struct Case {
        const char* name;
        void (*script)(ScriptedInput&);
        std::string expected;
    };
    const std::vector<Case> cases = {
        {"tap held one frame", [](ScriptedInput& in) { in.QueueTap({10, 10}); }, "DU.."},
        {"tap held three frames", [](ScriptedInput& in) { in.QueueTap({10, 10}, 3); }, "DHHU.."},
        {"idle, then tap", [](ScriptedInput& in) { in.QueueIdleFrames(2); in.QueueTap({1, 1}, 2); }, "..DHU."},
        {"drag over four frames", [](ScriptedInput& in) { in.QueueDrag({0, 0}, {0, 40}, 4); }, "DHHHHU."},
        {"two taps in a row", [](ScriptedInput& in) { in.QueueTap({1, 1}); in.QueueTap({2, 2}); }, "DUDU."},
        {"press with no release", [](ScriptedInput& in) { in.Press({5, 5}); }, "DHHH"},
        {"press and release before a frame", [](ScriptedInput& in) { in.Press({5, 5}); in.Release(); }, "T..."},
        {"tap inside one frame, then a held one",
         [](ScriptedInput& in) { in.QueueIdleFrames(1); in.QueueTap({1, 1}, 0); in.QueueTap({1, 1}); }, ".TDU."},
        {"release, press before a frame",
         [](ScriptedInput& in) { in.QueueFrame([](ScriptedInput& i) { i.Press({1, 1}); });
                                 // Frame 1 presses (D), frame 2 idles (H), and frame 3 lets go and
                                 // presses again (R), which leaves the button held for frame 4
                                 // (H).
                                 in.QueueIdleFrames(1);
                                 in.QueueFrame([](ScriptedInput& i) { i.Release(); i.Press({2, 2}); }); },
         "DHRH"},
        {"release with nothing held", [](ScriptedInput& in) { in.Release(); }, "...."},
    };
    for (const Case& c : cases) {
        // A new back end for each case, so queued frames or a button left down by one script
        // cannot reach the next.
        ScriptedInput fresh;
        fresh.Install();
        // Input has its own memory of the last frame; the case that never releases would otherwise
        // leave the pointer held for the one after it.
        Input::Reset();
        c.script(fresh);
        std::string letters;
        // The expected text also sets how many frames are run, so its trailing dots check that
        // nothing more happens after the script.
        for (size_t i = 0; i < c.expected.size(); ++i) {
            engine_.Tick(1.0f / 60.0f);
            letters += PointerLetter();
        }
        EXPECT_EQ(letters, c.expected) << c.name;
    }
}

TEST_F(ScriptedInputTest, ADragMovesThePointerInEvenStepsToItsEnd) {
    // The press takes a frame at y 200, then each of the 4 steps moves (600 - 200) / 4 = 100, and
    // the release takes a sixth frame at 600. Six ticks therefore empty the queue.
    input_.QueueDrag({100, 200}, {100, 600}, 4);
    std::vector<float> ys;
    for (int i = 0; i < 6; ++i) {
        engine_.Tick(1.0f / 60.0f);
        ys.push_back(Input::mousePosition().y);
    }
    EXPECT_EQ(ys, (std::vector<float>{200, 300, 400, 500, 600, 600}));
    EXPECT_EQ(Input::mousePosition().x, 100);
    EXPECT_EQ(input_.queuedFrames(), 0);
}

TEST_F(ScriptedInputTest, KeysHaveDownAndUpEdgesAndFeedTheAxes) {
    input_.SetKey(KeyCode::Space, true);
    input_.SetKey(KeyCode::Right, true);
    engine_.Tick(1.0f / 60.0f);
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Space));
    EXPECT_TRUE(Input::GetKey(KeyCode::Space));
    EXPECT_EQ(Input::GetAxisRaw("Horizontal"), 1.0f);
    engine_.Tick(1.0f / 60.0f);
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Space));
    EXPECT_TRUE(Input::GetKey(KeyCode::Space));
    // Two keys go up and another goes down before the same tick: the horizontal axis falls back to
    // 0 in the frame where S turns the vertical one to -1.
    input_.SetKey(KeyCode::Space, false);
    input_.SetKey(KeyCode::Right, false);
    input_.SetKey(KeyCode::S, true);
    engine_.Tick(1.0f / 60.0f);
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Space));
    EXPECT_FALSE(Input::GetKey(KeyCode::Space));
    EXPECT_EQ(Input::GetAxisRaw("Horizontal"), 0.0f);
    EXPECT_EQ(Input::GetAxisRaw("Vertical"), -1.0f);
    engine_.Tick(1.0f / 60.0f);
    EXPECT_FALSE(Input::GetKeyUp(KeyCode::Space));
}

TEST_F(ScriptedInputTest, AKeyOrPadButtonTappedBetweenTwoFramesIsHeldForOneAndUnpluggingThePadLetsGo) {
    input_.SetKey(KeyCode::Return, true);
    // By the next tick the key is up again, so reading only its current state would miss the
    // press. The back end shows it held for one frame and puts the release off to the following
    // one; the pad button below works the same way.
    input_.SetKey(KeyCode::Return, false);
    input_.SetGamepadButton(GamepadButton::East, true);
    input_.SetGamepadButton(GamepadButton::East, false);
    engine_.Tick(1.0f / 60.0f);
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Return));
    EXPECT_TRUE(Input::GetGamepadButtonDown(GamepadButton::East));
    EXPECT_TRUE(Input::gamepadConnected()) << "a pad that is used is plugged in";
    engine_.Tick(1.0f / 60.0f);
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Return));
    EXPECT_TRUE(Input::GetGamepadButtonUp(GamepadButton::East));

    input_.SetGamepadButton(GamepadButton::South, true);
    input_.SetGamepadAxis(GamepadAxis::LeftY, 1);
    engine_.Tick(1.0f / 60.0f);
    // The button and the stick are still held here. Unplugging gives the button a normal release
    // edge and returns the axis to 0, so the game is not left with a stuck input.
    input_.SetGamepadConnected(false);
    engine_.Tick(1.0f / 60.0f);
    EXPECT_FALSE(Input::gamepadConnected());
    EXPECT_TRUE(Input::GetGamepadButtonUp(GamepadButton::South));
    EXPECT_EQ(Input::GetGamepadAxis(GamepadAxis::LeftY), 0.0f);
}

TEST_F(ScriptedInputTest, ThePointerIsTouchZeroWithPhasesThroughItsLife) {
    struct Expected {
        TouchPhase phase;
        Vector2 position;
        Vector2 delta;
    };
    // One action per frame, giving one phase each. The delta is the movement since the previous
    // frame: (15, 30) - (10, 20) = (5, 10), and zero again as soon as the pointer rests.
    input_.QueueFrame([](ScriptedInput& in) { in.Press({10, 20}); });
    input_.QueueFrame([](ScriptedInput& in) { in.MoveTo({15, 30}); });
    input_.QueueIdleFrames(1);
    input_.QueueFrame([](ScriptedInput& in) { in.Release(); });
    const std::vector<Expected> expected = {{TouchPhase::Began, {10, 20}, {0, 0}},
                                            {TouchPhase::Moved, {15, 30}, {5, 10}},
                                            {TouchPhase::Stationary, {15, 30}, {0, 0}},
                                            {TouchPhase::Ended, {15, 30}, {0, 0}}};
    for (size_t frame = 0; frame < expected.size(); ++frame) {
        engine_.Tick(1.0f / 60.0f);
        // Holds for the Ended frame too: a lifted touch is still listed for that one frame and
        // disappears on the next tick.
        ASSERT_EQ(Input::touchCount(), 1) << "frame " << frame;
        const Touch& touch = Input::GetTouch(0);
        EXPECT_EQ(touch.fingerId, ScriptedInput::kPointerFingerId);
        EXPECT_EQ(touch.phase, expected[frame].phase) << "frame " << frame;
        EXPECT_EQ(touch.position, expected[frame].position) << "frame " << frame;
        EXPECT_EQ(touch.deltaPosition, expected[frame].delta) << "frame " << frame;
    }
    engine_.Tick(1.0f / 60.0f);
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(ScriptedInputTest, SeveralFingersKeepTheirOrderAndEndOrCancelOnTheirOwn) {
    // Keeps the pointer out of the touch list, so that the count and the indices below concern
    // only fingers 3 and 7.
    input_.SetPointerIsTouch(false);
    input_.TouchDown(3, {1, 1});
    input_.TouchDown(7, {2, 2});
    engine_.Tick(1.0f / 60.0f);
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 3);
    EXPECT_EQ(Input::GetTouch(1).fingerId, 7);
    EXPECT_FALSE(Input::GetMouseButton());

    // The cancelled finger stays listed for one more frame, in its old place, so the game can see
    // how it ended.
    input_.TouchCancel(3);
    input_.TouchMove(7, {4, 2});
    engine_.Tick(1.0f / 60.0f);
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Canceled);
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Moved);

    engine_.Tick(1.0f / 60.0f);
    ASSERT_EQ(Input::touchCount(), 1);
    // Finger 7 has moved up from index 1 to 0. An index is good for one frame only; a finger is
    // followed by its fingerId.
    EXPECT_EQ(Input::GetTouch(0).fingerId, 7);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
}

TEST_F(ScriptedInputTest, NoTouchIsLostBetweenTwoFrames) {
    // Down and up before the first frame: one Began, then one Ended.
    input_.TouchDown(1, {5, 5});
    // A touch has one phase per frame, so Began and Ended cannot share one; the lift is held over
    // to the second frame.
    input_.TouchUp(1);
    std::vector<TouchPhase> phases;
    for (int i = 0; i < 2; ++i) {
        engine_.Tick(1.0f / 60.0f);
        ASSERT_EQ(Input::touchCount(), 1);
        phases.push_back(Input::GetTouch(0).phase);
    }
    EXPECT_EQ(phases, (std::vector<TouchPhase>{TouchPhase::Began, TouchPhase::Ended}));

    // Lifted and put down again between frames: Ended in one frame, Began in the next.
    input_.TouchDown(2, {1, 1});
    engine_.Tick(1.0f / 60.0f);
    input_.TouchUp(2);
    // The same finger id is used again before its lift has been reported. The old touch must end
    // first, and the new one begins a frame later at its own position, (9, 9).
    input_.TouchDown(2, {9, 9});
    phases.clear();
    for (int i = 0; i < 2; ++i) {
        engine_.Tick(1.0f / 60.0f);
        ASSERT_EQ(Input::touchCount(), 1);
        phases.push_back(Input::GetTouch(0).phase);
    }
    EXPECT_EQ(phases, (std::vector<TouchPhase>{TouchPhase::Ended, TouchPhase::Began}));
    EXPECT_EQ(Input::GetTouch(0).position, Vector2(9, 9));
}

TEST_F(ScriptedInputTest, TheScreenSizeIsWhatTheTestSets) {
    engine_.Tick(1.0f / 60.0f);
    // The width a new ScriptedInput reports until a test sets another.
    EXPECT_EQ(Input::screenWidth(), 540);
    input_.SetScreenSize({1080, 1920});
    engine_.Tick(1.0f / 60.0f);
    EXPECT_EQ(Input::screenWidth(), 1080);
    EXPECT_EQ(Input::screenHeight(), 1920);
}

TEST_F(ScriptedInputTest, ADestroyedBackEndDetachesItselfFromInput) {
    {
        ScriptedInput temporary;
        // Takes the place of the fixture's input_, which SetUp installed. When the temporary goes,
        // input_ is not put back: Input is left with no back end at all rather than a pointer to a
        // dead one.
        temporary.Install();
        EXPECT_EQ(Input::backend(), &temporary);
    }
    EXPECT_EQ(Input::backend(), nullptr);
    engine_.Tick(1.0f / 60.0f);  // runs without a back end
}

}  // namespace
}  // namespace engine
