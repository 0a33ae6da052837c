// Input's reading of keys and the gamepad: the claims that keep a press from the game, the overlay's hold on the
// keyboard, the sticks' dead zone in the movement axes, the jump button, and which device was used last. Driven
// frame by frame through the scripted back end.
#include "engine/input/Input.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/input/InputSettings.h"
#include "engine/input/ScriptedInput.h"

namespace engine {
namespace {

// The interface's stand-in: it takes Space and the gamepad's south button, and notes every press it is asked about.
std::vector<ButtonPress> asked;
bool ClaimSpaceAndSouth(ButtonPress press) {
    asked.push_back(press);
    return press.key == KeyCode::Space || press.gamepadButton == GamepadButton::South;
}

class InputTest : public ::testing::Test {
protected:
    void SetUp() override {
        input.Install();
        asked.clear();
    }
    void TearDown() override {
        Input::SetButtonClaim(nullptr);
        Input::SetKeyboardCaptured(false);
    }
    void Frame() { engine.Tick(1.0f / 60.0f); }

    Engine engine;
    ScriptedInput input;
};

// One letter per frame, as the game reads it: 'D' pressed, 'H' held, 'U' released, '.' up.
char KeyLetter(KeyCode key) {
    if (Input::GetKeyDown(key)) return 'D';
    if (Input::GetKeyUp(key)) return 'U';
    return Input::GetKey(key) ? 'H' : '.';
}
char PadLetter(GamepadButton button) {
    if (Input::GetGamepadButtonDown(button)) return 'D';
    if (Input::GetGamepadButtonUp(button)) return 'U';
    return Input::GetGamepadButton(button) ? 'H' : '.';
}

TEST_F(InputTest, AClaimedPressIsHiddenFromTheGameFromItsPressToItsReleaseAndTheClaimIsAskedOncePerPress) {
    Input::SetButtonClaim(&ClaimSpaceAndSouth);
    // Per frame: what is held down in it; the claim comes off before the fourth frame and back before the seventh.
    struct Step {
        bool space, right, south;
    };
    const Step steps[] = {{true, true, true},  {true, true, true},   {true, false, false}, {true, false, true},
                          {false, false, true}, {true, false, false}, {false, false, false}};
    std::string space, right, south;
    for (size_t i = 0; i < std::size(steps); ++i) {
        if (i == 3) Input::SetButtonClaim(nullptr);
        if (i == 6) Input::SetButtonClaim(&ClaimSpaceAndSouth);
        input.SetKey(KeyCode::Space, steps[i].space);
        input.SetKey(KeyCode::Right, steps[i].right);
        input.SetGamepadButton(GamepadButton::South, steps[i].south);
        Frame();
        space += KeyLetter(KeyCode::Space);
        right += KeyLetter(KeyCode::Right);
        south += PadLetter(GamepadButton::South);
    }
    // Space stays the interface's while held, even after the claim comes off; its next press is the game's, and
    // stays the game's through its release after the claim is back.
    EXPECT_EQ(space, ".....DU");
    EXPECT_EQ(right, "DHU....");
    EXPECT_EQ(south, "...DHU.");
    ASSERT_EQ(asked.size(), 3u) << "Space, Right and South, each once, at their first press";
    EXPECT_EQ(asked[0].key, KeyCode::Space);
    EXPECT_EQ(asked[0].gamepadButton, GamepadButton::None);
    EXPECT_EQ(asked[2].gamepadButton, GamepadButton::South);
    EXPECT_EQ(asked[2].key, KeyCode::None);
}

TEST_F(InputTest, WhileTheOverlayHasTheKeyboardItsKeysReachNeitherTheGameNorTheClaim) {
    Input::SetButtonClaim(&ClaimSpaceAndSouth);
    Input::SetKeyboardCaptured(true);
    input.SetKey(KeyCode::Left, true);
    input.SetGamepadButton(GamepadButton::East, true);
    Frame();
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Left));
    EXPECT_EQ(Input::GetAxisRaw("Horizontal"), 0.0f);
    EXPECT_TRUE(Input::GetGamepadButtonDown(GamepadButton::East)) << "the gamepad is not the keyboard";
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].gamepadButton, GamepadButton::East);

    Input::SetKeyboardCaptured(false);
    Frame();
    EXPECT_FALSE(Input::GetKey(KeyCode::Left)) << "a key pressed while typing stays the overlay's until let go";
    input.SetKey(KeyCode::Left, false);
    Frame();
    input.SetKey(KeyCode::Left, true);
    Frame();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Left));
}

TEST_F(InputTest, TheLeftStickPastItsDeadZoneAddsToTheKeysAndTheDpadInTheMovementAxes) {
    const float dz = input_settings::kStickDeadZone;
    struct Case {
        const char* what;
        float stickX, stickY;
        std::vector<KeyCode> keys;
        GamepadButton dpad;
        float horizontal, vertical;
    };
    const std::vector<Case> cases = {
        {"centred", 0, 0, {}, GamepadButton::None, 0, 0},
        {"inside the dead zone", dz * 0.9f, -dz * 0.9f, {}, GamepadButton::None, 0, 0},
        {"half way past it", dz + (1 - dz) * 0.5f, 0, {}, GamepadButton::None, 0.5f, 0},
        {"all the way, up is up", -1, 1, {}, GamepadButton::None, -1, 1},
        {"beyond the end reads the end", 1.2f, 0, {}, GamepadButton::None, 1, 0},
        {"a key and the stick together stop at one", 1, 0, {KeyCode::D}, GamepadButton::None, 1, 0},
        {"a key against the stick", 1, 0, {KeyCode::Left}, GamepadButton::None, 0, 0},
        {"the d-pad is a key", 0, 0, {}, GamepadButton::DpadDown, 0, -1},
    };
    for (const Case& c : cases) {
        input.SetGamepadAxis(GamepadAxis::LeftX, c.stickX);
        input.SetGamepadAxis(GamepadAxis::LeftY, c.stickY);
        for (KeyCode k : c.keys) input.SetKey(k, true);
        input.SetGamepadButton(c.dpad, true);
        Frame();
        EXPECT_NEAR(Input::GetAxisRaw("Horizontal"), c.horizontal, 1e-5f) << c.what;
        EXPECT_NEAR(Input::GetAxisRaw("Vertical"), c.vertical, 1e-5f) << c.what;
        for (KeyCode k : c.keys) input.SetKey(k, false);
        input.SetGamepadButton(c.dpad, false);
        Frame();
    }
    input.SetGamepadAxis(GamepadAxis::RightTrigger, 1);
    Frame();
    EXPECT_EQ(Input::GetGamepadAxis(GamepadAxis::RightTrigger), 1.0f);
    EXPECT_EQ(Input::GetAxisRaw("Horizontal"), 0.0f) << "only the left stick moves";
}

TEST_F(InputTest, JumpIsSpaceOrTheGamepadsSouthButton) {
    input.SetKey(KeyCode::Space, true);
    Frame();
    EXPECT_TRUE(Input::GetButtonDown("Jump"));
    EXPECT_FALSE(Input::GetButtonDown("Fire"));
    input.SetKey(KeyCode::Space, false);
    input.SetGamepadButton(GamepadButton::South, true);
    Frame();
    EXPECT_TRUE(Input::GetButtonDown("Jump")) << "Space let go and A pressed in one frame";
    EXPECT_TRUE(Input::GetButtonUp("Jump"));
    EXPECT_TRUE(Input::GetButton("Jump"));
    input.SetGamepadButton(GamepadButton::South, false);
    Frame();
    EXPECT_TRUE(Input::GetButtonUp("Jump"));
    EXPECT_FALSE(Input::GetButton("Jump"));
}

TEST_F(InputTest, TheLatestPressSaysWhichDeviceIsInUse) {
    struct Step {
        const char* what;
        void (*act)(ScriptedInput&);
        InputDevice device;
    };
    const Step steps[] = {
        {"at first", [](ScriptedInput&) {}, InputDevice::Pointer},
        {"a key", [](ScriptedInput& in) { in.SetKey(KeyCode::Up, true); }, InputDevice::Keyboard},
        {"a stick pushed out", [](ScriptedInput& in) { in.SetGamepadAxis(GamepadAxis::LeftX, 0.8f); },
         InputDevice::Gamepad},
        {"a click while the stick stays out", [](ScriptedInput& in) { in.QueueTap({5, 5}, 0); }, InputDevice::Pointer},
        {"the key still held is no new press", [](ScriptedInput&) {}, InputDevice::Pointer},
        {"a gamepad button", [](ScriptedInput& in) { in.SetGamepadButton(GamepadButton::North, true); },
         InputDevice::Gamepad},
    };
    for (const Step& s : steps) {
        s.act(input);
        Frame();
        EXPECT_EQ(Input::lastDevice(), s.device) << s.what;
    }
}

}  // namespace
}  // namespace engine
