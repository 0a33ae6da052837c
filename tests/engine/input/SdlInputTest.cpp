// The SDL input back end, fed synthetic SDL events (no window) and read through Input, frame by frame.
#include "engine/input/SdlInput.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include <memory>
#include <vector>

#include "support/SdlEvents.h"
#include "support/VirtualGamepad.h"

namespace engine {
namespace {

// The which value names the mouse. Tests pass SDL_TOUCH_MOUSEID there to imitate a mouse event
// that SDL made from a touch.
SDL_Event MouseButton(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    e.button.button = button;
    e.button.which = which;
    e.button.x = x;
    e.button.y = y;
    return e;
}

SDL_Event MouseMotion(int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.which = which;
    e.motion.x = x;
    e.motion.y = y;
    return e;
}

// SDL gives finger positions as fractions of the window with y from the top, unlike the whole
// window units of the mouse events above. The default touch device is an ordinary one;
// SDL_MOUSE_TOUCHID would mark a touch made from the mouse.
SDL_Event FingerEvent(Uint32 type, SDL_FingerID finger, float x, float y, SDL_TouchID touch = 1) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = touch;
    e.tfinger.fingerId = finger;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

using test_support::KeyEvent;
using test_support::WindowEvent;

// Input reads the back end at each frame start, as the engine does.
class SdlInputTest : public ::testing::Test {
protected:
    // Input is global, so the reset clears what an earlier test left behind. The 400 by 800 size
    // is what the expected positions rest on: it scales finger fractions to pixels and flips y.
    void SetUp() override {
        Input::Reset();
        input.SetScreenSize({400, 800});
        Input::SetBackend(&input);
    }
    // The back end is a member of the fixture, so it must be detached before the fixture is
    // destroyed.
    void TearDown() override {
        Input::SetBackend(nullptr);
        Input::Reset();
    }
    // An event changes only the back end, and the tests look at Input after the next Frame().
    // Several Sends before one Frame() therefore count as happening within the same frame.
    void Send(const SDL_Event& e) { input.HandleEvent(e); }
    void Frame() { Input::BeginFrame(); }

    SdlInput input;
};

// The two edges tell what happened since the last frame, while held is the state at its end, so
// all three can be true at once.
struct PointerFrame {
    bool down, held, up;
};

// Takes a label because a failure is reported at the lines in here, not at the caller's line.
void ExpectPointer(PointerFrame want, const char* when) {
    EXPECT_EQ(Input::GetMouseButtonDown(0), want.down) << when;
    EXPECT_EQ(Input::GetMouseButton(0), want.held) << when;
    EXPECT_EQ(Input::GetMouseButtonUp(0), want.up) << when;
}

TEST_F(SdlInputTest, MouseLeftButtonGivesPressedHeldAndReleasedEdges) {
    Send(MouseButton(SDL_MOUSEBUTTONDOWN, 10, 20));
    Frame();
    ExpectPointer({true, true, false}, "pressed");
    Frame();
    ExpectPointer({false, true, false}, "held");
    Send(MouseButton(SDL_MOUSEBUTTONUP, 10, 20));
    Frame();
    ExpectPointer({false, false, true}, "released");
    Frame();
    ExpectPointer({false, false, false}, "after");
}

TEST_F(SdlInputTest, OnlyTheLeftButtonIsThePrimaryPointer) {
    Send(MouseButton(SDL_MOUSEBUTTONDOWN, 10, 20, SDL_BUTTON_RIGHT));
    Frame();
    ExpectPointer({false, false, false}, "right button");
}

TEST_F(SdlInputTest, AClickWithinOneFrameIsSeenPressedAndReleasedInThatFrame) {
    Send(MouseButton(SDL_MOUSEBUTTONDOWN, 10, 20));
    Send(MouseButton(SDL_MOUSEBUTTONUP, 10, 20));
    Frame();
    // The button is already up when the frame starts, so held is false although both edges are
    // seen. Code that watches only the held state would miss this click.
    ExpectPointer({true, false, true}, "frame of the click");
    Frame();
    ExpectPointer({false, false, false}, "next frame");

    // Held, then released and pressed again between two frames: both edges, and held at the end.
    Send(MouseButton(SDL_MOUSEBUTTONDOWN, 10, 20));
    Frame();
    Send(MouseButton(SDL_MOUSEBUTTONUP, 10, 20));
    Send(MouseButton(SDL_MOUSEBUTTONDOWN, 30, 40));
    Frame();
    ExpectPointer({true, true, true}, "released and pressed again");
    Frame();
    ExpectPointer({false, true, false}, "held after");
}

TEST_F(SdlInputTest, MousePositionsAreFlippedToABottomLeftOriginAndScaledToPixels) {
    struct Case {
        Vector2 window;  // zero: same as the drawable size
        int x, y;
        Vector2 want;
    };
    // In the third row y is 800 - 600 = 200. In the last one the scale is 400 / 200 = 2, so (50,
    // 100) becomes (100, 200) from the top, and the flip makes y 800 - 200 = 600.
    const Case cases[] = {
        {{0, 0}, 0, 0, {0, 800}},        // top-left corner of the window
        {{0, 0}, 400, 800, {400, 0}},    // bottom-right
        {{0, 0}, 100, 600, {100, 200}},
        {{200, 400}, 50, 100, {100, 600}},  // a high-density screen: two pixels per window unit
    };
    for (const Case& c : cases) {
        // The window size stays in the back end from row to row, so each row sets its own, with
        // zero bringing back the one-to-one scale.
        input.SetWindowSize(c.window);
        Send(MouseMotion(c.x, c.y));
        Frame();
        EXPECT_FLOAT_EQ(Input::mousePosition().x, c.want.x) << c.x << "," << c.y;
        EXPECT_FLOAT_EQ(Input::mousePosition().y, c.want.y) << c.x << "," << c.y;
    }
}

TEST_F(SdlInputTest, ScreenSizeIsTheDrawableSizeAndFollowsResizes) {
    Frame();
    EXPECT_EQ(Input::screenWidth(), 400);
    EXPECT_EQ(Input::screenHeight(), 800);
    input.SetScreenSize({1080, 1920});
    input.SetScreenSize({0, 0});  // a minimised window reports nothing useful; the last size stays
    Frame();
    EXPECT_EQ(Input::screenWidth(), 1080);
    EXPECT_EQ(Input::screenHeight(), 1920);
}

TEST_F(SdlInputTest, ATouchGoesThroughItsPhasesWithPixelPositionsAndDeltas) {
    struct Step {
        Uint32 event;  // 0: no event this frame
        float x, y;    // normalised, y from the top
        TouchPhase phase;
        Vector2 position, delta;
    };
    // The finger lands at 0.25 * 400 = 100 across and (1 - 0.75) * 800 = 200 up. Moving to the
    // middle gives (200, 400), hence a delta of (100, 200), with y positive because the finger
    // went up the screen. The delta lasts one frame and is zero again once the finger rests.
    const Step steps[] = {
        {SDL_FINGERDOWN, 0.25f, 0.75f, TouchPhase::Began, {100, 200}, {0, 0}},
        {0, 0, 0, TouchPhase::Stationary, {100, 200}, {0, 0}},
        {SDL_FINGERMOTION, 0.5f, 0.5f, TouchPhase::Moved, {200, 400}, {100, 200}},
        {0, 0, 0, TouchPhase::Stationary, {200, 400}, {0, 0}},
        {SDL_FINGERUP, 0.5f, 0.5f, TouchPhase::Ended, {200, 400}, {0, 0}},
    };
    for (const Step& s : steps) {
        if (s.event) Send(FingerEvent(s.event, 77, s.x, s.y));
        Frame();
        // The touch still counts in the frame where it ends, so this holds for all five steps; it
        // is gone only in the frame after the loop. It is fatal because GetTouch(0) needs a touch
        // to return.
        ASSERT_EQ(Input::touchCount(), 1);
        const Touch& t = Input::GetTouch(0);
        // SDL's ID for this finger is 77, but the engine sees 0, the number of the slot the finger
        // was given.
        EXPECT_EQ(t.fingerId, 0);
        EXPECT_EQ(t.phase, s.phase);
        EXPECT_FLOAT_EQ(t.position.x, s.position.x);
        EXPECT_FLOAT_EQ(t.position.y, s.position.y);
        EXPECT_FLOAT_EQ(t.deltaPosition.x, s.delta.x);
        EXPECT_FLOAT_EQ(t.deltaPosition.y, s.delta.y);
    }
    Frame();
    EXPECT_EQ(Input::touchCount(), 0);
}

// A touch has a single phase per frame, so the end of a quick tap has to wait for the next frame
// or its start would be lost. The pointer has separate edges and can show both at once, so it is
// already quiet when the touch ends.
TEST_F(SdlInputTest, AFingerThatLandsAndLiftsWithinOneFrameTapsThePointerThenAndItsTouchBeginsThenEnds) {
    Send(FingerEvent(SDL_FINGERDOWN, 5, 0.5f, 0.5f));
    Send(FingerEvent(SDL_FINGERUP, 5, 0.5f, 0.5f));
    Frame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    ExpectPointer({true, false, true}, "tap frame");
    Frame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    ExpectPointer({false, false, false}, "after the tap");
}

TEST_F(SdlInputTest, TheFirstFingerIsThePrimaryPointerAndASecondOneDoesNotMoveIt) {
    Send(FingerEvent(SDL_FINGERDOWN, 1, 0.25f, 0.5f));
    Frame();
    Send(FingerEvent(SDL_FINGERDOWN, 2, 0.75f, 0.5f));
    // The second finger is at 0.75 * 400 = 300 across, so a pointer that followed it would read
    // 300 below instead of 100.
    Send(FingerEvent(SDL_FINGERMOTION, 2, 0.75f, 0.25f));
    Frame();
    EXPECT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(1).fingerId, 1);
    EXPECT_FLOAT_EQ(Input::mousePosition().x, 100);
    ExpectPointer({false, true, false}, "second finger down");

    Send(FingerEvent(SDL_FINGERMOTION, 1, 0.5f, 0.5f));
    Frame();
    EXPECT_FLOAT_EQ(Input::mousePosition().x, 200);

    // The pointer belongs to the first finger until that finger lifts. The second one does not
    // inherit it, so the pointer is released while a finger still rests on the screen.
    Send(FingerEvent(SDL_FINGERUP, 1, 0.5f, 0.5f));
    Frame();
    ExpectPointer({false, false, true}, "first finger lifted, second still down");
}

TEST_F(SdlInputTest, AFreedFingerSlotIsReusedByTheNextFinger) {
    Send(FingerEvent(SDL_FINGERDOWN, 10, 0.1f, 0.1f));
    Send(FingerEvent(SDL_FINGERDOWN, 11, 0.2f, 0.2f));
    Frame();
    Send(FingerEvent(SDL_FINGERUP, 10, 0.1f, 0.1f));
    // Two frames are needed: the first shows the touch as Ended, and the second runs without it,
    // leaving its slot free.
    Frame();
    Frame();
    Send(FingerEvent(SDL_FINGERDOWN, 12, 0.3f, 0.3f));
    Frame();
    ASSERT_EQ(Input::touchCount(), 2);
    // Finger 12 takes slot 0, freed by finger 10, and so comes before finger 11, which keeps slot
    // 1 and its own phase. A finger's number must not change while it is down.
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(Input::GetTouch(1).fingerId, 1);
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Stationary);
}

TEST_F(SdlInputTest, FingersBeyondTheTableAreIgnoredWithoutHarm) {
    for (int i = 0; i < SdlInput::kMaxTouches + 3; ++i) Send(FingerEvent(SDL_FINGERDOWN, 100 + i, 0.5f, 0.5f));
    // With IDs counted from 100, the fingers from 100 + kMaxTouches on found no slot. Moving one
    // of them and lifting another must leave the tracked touches alone, so the count stays at the
    // full table.
    Send(FingerEvent(SDL_FINGERMOTION, 100 + SdlInput::kMaxTouches + 1, 0.1f, 0.1f));
    Send(FingerEvent(SDL_FINGERUP, 100 + SdlInput::kMaxTouches + 2, 0.1f, 0.1f));
    Frame();
    EXPECT_EQ(Input::touchCount(), SdlInput::kMaxTouches);
}

// SDL can turn touches into mouse events and mouse events into touches, marking both with special
// device IDs. If those copies were not dropped, one press would be counted twice.
TEST_F(SdlInputTest, MouseEventsMadeFromTouchesAndTouchesMadeFromTheMouseCountOnce) {
    Send(FingerEvent(SDL_FINGERDOWN, 1, 0.25f, 0.5f));
    Send(MouseButton(SDL_MOUSEBUTTONDOWN, 390, 10, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID));
    Send(MouseMotion(390, 10, SDL_TOUCH_MOUSEID));
    Frame();
    EXPECT_FLOAT_EQ(Input::mousePosition().x, 100);  // the finger's position, not the synthetic mouse's

    // The opposite direction: a touch SDL would make from the mouse. Were it accepted, it would
    // take a second slot and the count would be 2.
    Send(FingerEvent(SDL_FINGERDOWN, 9, 0.9f, 0.9f, SDL_MOUSE_TOUCHID));
    Frame();
    EXPECT_EQ(Input::touchCount(), 1);
}

TEST_F(SdlInputTest, WhileAFingerHoldsThePointerTheMouseCannotTakeIt) {
    Send(FingerEvent(SDL_FINGERDOWN, 1, 0.25f, 0.5f));
    Frame();
    Send(MouseMotion(300, 300));
    // If this release were taken, the pointer would let go while the finger that owns it is still
    // down.
    Send(MouseButton(SDL_MOUSEBUTTONUP, 300, 300));
    Frame();
    ExpectPointer({false, true, false}, "mouse release while a finger holds");
    EXPECT_FLOAT_EQ(Input::mousePosition().x, 100);
}

TEST_F(SdlInputTest, SdlKeysMapToTheEngineKeys) {
    struct Case {
        SDL_Keycode sdl;
        KeyCode key;
    };
    // Several SDL keys may share one engine key, as Return and keypad Enter do. Keys without a
    // counterpart, here q and F1, must give None.
    const Case cases[] = {
        {SDLK_SPACE, KeyCode::Space}, {SDLK_ESCAPE, KeyCode::Escape}, {SDLK_RETURN, KeyCode::Return},
        {SDLK_KP_ENTER, KeyCode::Return}, {SDLK_LEFT, KeyCode::Left}, {SDLK_RIGHT, KeyCode::Right},
        {SDLK_UP, KeyCode::Up}, {SDLK_DOWN, KeyCode::Down}, {SDLK_a, KeyCode::A}, {SDLK_d, KeyCode::D},
        {SDLK_s, KeyCode::S}, {SDLK_w, KeyCode::W}, {SDLK_r, KeyCode::R}, {SDLK_p, KeyCode::P},
        {SDLK_F11, KeyCode::F11}, {SDLK_F12, KeyCode::F12}, {SDLK_q, KeyCode::None}, {SDLK_F1, KeyCode::None},
    };
    for (const Case& c : cases) EXPECT_EQ(KeyCodeFromSdl(c.sdl), c.key) << SDL_GetKeyName(c.sdl);
}

TEST_F(SdlInputTest, KeysGiveDownHeldAndUpEdgesAndAQuickTapIsNotLost) {
    Send(KeyEvent(SDL_KEYDOWN, SDLK_SPACE));
    Frame();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Space));
    Send(KeyEvent(SDL_KEYDOWN, SDLK_SPACE, true));  // auto-repeat changes nothing
    Frame();
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Space));
    EXPECT_TRUE(Input::GetKey(KeyCode::Space));
    Send(KeyEvent(SDL_KEYUP, SDLK_SPACE));
    Frame();
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Space));

    // Unlike a mouse click within one frame, a key tapped between two frames is spread over both:
    // down in the first, up in the second.
    Send(KeyEvent(SDL_KEYDOWN, SDLK_r));
    Send(KeyEvent(SDL_KEYUP, SDLK_r));
    Frame();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::R));
    Frame();
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::R));
}

TEST_F(SdlInputTest, MovementAxesComeFromArrowAndLetterKeys) {
    struct Case {
        std::vector<SDL_Keycode> held;
        float horizontal, vertical;
    };
    // An arrow and its letter drive the same axis, and opposite keys add up to nothing: Left with
    // D is -1 + 1 = 0. Up and right are the positive directions.
    const std::vector<Case> cases = {
        {{}, 0, 0},
        {{SDLK_RIGHT}, 1, 0},
        {{SDLK_a}, -1, 0},
        {{SDLK_LEFT, SDLK_d}, 0, 0},
        {{SDLK_w, SDLK_RIGHT}, 1, 1},
        {{SDLK_DOWN}, 0, -1},
    };
    for (const Case& c : cases) {
        for (SDL_Keycode k : c.held) Send(KeyEvent(SDL_KEYDOWN, k));
        Frame();
        EXPECT_EQ(Input::GetAxisRaw("Horizontal"), c.horizontal);
        EXPECT_EQ(Input::GetAxisRaw("Vertical"), c.vertical);
        // Lets the keys go and runs a frame, so that the next row starts with nothing held.
        for (SDL_Keycode k : c.held) Send(KeyEvent(SDL_KEYUP, k));
        Frame();
    }
}

TEST_F(SdlInputTest, LosingFocusCancelsTouchesAndReleasesThePointerAndKeys) {
    Send(FingerEvent(SDL_FINGERDOWN, 1, 0.5f, 0.5f));
    Send(KeyEvent(SDL_KEYDOWN, SDLK_LEFT));
    Frame();
    Send(WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST));
    Frame();
    // The touch stays listed for one more frame so that the game can see it was Canceled, not
    // Ended, and need not take it for a finished tap.
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Canceled);
    ExpectPointer({false, false, true}, "focus lost");
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Left));
    Send(FingerEvent(SDL_FINGERUP, 1, 0.5f, 0.5f));  // the lift arrives late: nothing left to end
    Frame();
    EXPECT_EQ(Input::touchCount(), 0);
    ExpectPointer({false, false, false}, "after");
}

// Game controllers through SDL's own event queue: a virtual controller SDL treats as a real one, plugged in and
// out while the input runs, plus controller events pushed onto the queue as SDL would send them.
class SdlGamepadTest : public SdlInputTest {
protected:
    // The base setup comes first, so that the back end is in place before controllers start. A
    // skip here leaves out the test body but not TearDown(), which then finds pad empty.
    void SetUp() override {
        SdlInputTest::SetUp();
        if (!input.StartGamepads()) GTEST_SKIP() << "no game controller support: " << SDL_GetError();
    }
    // Takes the virtual controller away while the input is still attached; the base teardown then
    // detaches the input.
    void TearDown() override {
        pad.reset();
        SdlInputTest::TearDown();
    }
    // Hands SDL's waiting events to the input, as the app's event pump does.
    void Drain() {
        // Runs until the queue is empty. SDL_PollEvent also lets SDL look at its devices, so a
        // plugged controller or a changed virtual button turns into events here.
        SDL_Event e;
        while (SDL_PollEvent(&e)) Send(e);
    }
    void PlugIn() {
        pad = std::make_unique<test_support::VirtualGamepad>();
        ASSERT_TRUE(pad->plugged()) << pad->error();
        // Delivers the arrival to the input, which has to know the controller before its buttons
        // and sticks can count.
        Drain();
    }
    // This and PushAxis() only queue an event. It reaches the input at the next Drain() and shows
    // in Input after the Frame() that follows.
    void PushButton(Uint8 button, bool down) { pad->PushButton(button, down); }
    void PushAxis(Uint8 axis, Sint16 value) { pad->PushAxis(axis, value); }

    std::unique_ptr<test_support::VirtualGamepad> pad;
};

TEST_F(SdlGamepadTest, AControllerPluggedInWhileRunningPlaysAndPullingItOutLetsGoOfIt) {
    Frame();
    EXPECT_FALSE(Input::gamepadConnected());
    PlugIn();
    Frame();
    EXPECT_TRUE(Input::gamepadConnected());
    EXPECT_EQ(input.gamepadCount(), 1);

    SDL_Joystick* stick = SDL_JoystickFromInstanceID(pad->instance());
    ASSERT_NE(stick, nullptr);
    // Sets the state of the virtual device instead of pushing ready-made events, so SDL itself has
    // to notice the change and report it as it would for real hardware.
    SDL_JoystickSetVirtualButton(stick, SDL_CONTROLLER_BUTTON_A, SDL_PRESSED);
    SDL_JoystickSetVirtualAxis(stick, SDL_CONTROLLER_AXIS_LEFTY, -32768);  // pushed away: up
    Drain();
    Frame();
    EXPECT_TRUE(Input::GetGamepadButtonDown(GamepadButton::South));
    EXPECT_EQ(Input::GetAxisRaw("Vertical"), 1.0f);

    // The button is still down and the stick still pushed when the controller goes. No release
    // event was sent, so the Up edge and the centred axis below must come from the removal itself.
    pad->Unplug();
    Drain();
    Frame();
    EXPECT_FALSE(Input::gamepadConnected());
    EXPECT_TRUE(Input::GetGamepadButtonUp(GamepadButton::South));
    EXPECT_EQ(Input::GetAxisRaw("Vertical"), 0.0f);
}

TEST_F(SdlGamepadTest, ControllerButtonsAndAxesMapByPlaceAndAQuickPressIsNotLost) {
    PlugIn();
    struct ButtonCase {
        Uint8 sdl;
        GamepadButton button;
    };
    const ButtonCase buttons[] = {
        {SDL_CONTROLLER_BUTTON_A, GamepadButton::South},
        {SDL_CONTROLLER_BUTTON_B, GamepadButton::East},
        {SDL_CONTROLLER_BUTTON_X, GamepadButton::West},
        {SDL_CONTROLLER_BUTTON_Y, GamepadButton::North},
        {SDL_CONTROLLER_BUTTON_BACK, GamepadButton::Back},
        {SDL_CONTROLLER_BUTTON_START, GamepadButton::Start},
        {SDL_CONTROLLER_BUTTON_LEFTSTICK, GamepadButton::LeftStick},
        {SDL_CONTROLLER_BUTTON_RIGHTSTICK, GamepadButton::RightStick},
        {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, GamepadButton::LeftShoulder},
        {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, GamepadButton::RightShoulder},
        {SDL_CONTROLLER_BUTTON_DPAD_UP, GamepadButton::DpadUp},
        {SDL_CONTROLLER_BUTTON_DPAD_DOWN, GamepadButton::DpadDown},
        {SDL_CONTROLLER_BUTTON_DPAD_LEFT, GamepadButton::DpadLeft},
        {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, GamepadButton::DpadRight},
    };
    for (const ButtonCase& c : buttons) {
        // Pressed and released before the frame: held in it, released in the next.
        PushButton(c.sdl, true);
        PushButton(c.sdl, false);
        Drain();
        Frame();
        EXPECT_TRUE(Input::GetGamepadButtonDown(c.button)) << SDL_GameControllerGetStringForButton(
            static_cast<SDL_GameControllerButton>(c.sdl));
        int held = 0;
        // Adding up the held state of the whole range catches a press that also sets a second
        // button, which checking c.button alone would miss.
        for (int b = 1; b < static_cast<int>(GamepadButton::Count); ++b)
            held += Input::GetGamepadButton(static_cast<GamepadButton>(b)) ? 1 : 0;
        EXPECT_EQ(held, 1) << "only that button";
        Frame();
        EXPECT_TRUE(Input::GetGamepadButtonUp(c.button));
    }
    PushButton(SDL_CONTROLLER_BUTTON_GUIDE, true);  // the system's button, not the game's
    Drain();
    Frame();
    EXPECT_EQ(Input::lastDevice(), InputDevice::Gamepad);
    // The guide button must not be stored under None either, where every unmapped button would end
    // up looking held.
    EXPECT_FALSE(Input::GetGamepadButton(GamepadButton::None));

    struct AxisCase {
        Uint8 sdl;
        Sint16 value;
        GamepadAxis axis;
        float reads;
    };
    // SDL's range is lopsided, yet both ends must read exactly 1 or -1: -32768 / 32767 alone would
    // fall slightly below -1. The last row is about 0.12 of full travel and must read exactly 0,
    // not merely something small.
    const AxisCase axes[] = {
        {SDL_CONTROLLER_AXIS_LEFTX, 32767, GamepadAxis::LeftX, 1},
        {SDL_CONTROLLER_AXIS_LEFTX, -32768, GamepadAxis::LeftX, -1},
        {SDL_CONTROLLER_AXIS_LEFTY, 32767, GamepadAxis::LeftY, -1},  // SDL's down is the engine's -y
        {SDL_CONTROLLER_AXIS_RIGHTX, -32768, GamepadAxis::RightX, -1},
        {SDL_CONTROLLER_AXIS_RIGHTY, -32768, GamepadAxis::RightY, 1},
        {SDL_CONTROLLER_AXIS_TRIGGERLEFT, 32767, GamepadAxis::LeftTrigger, 1},
        {SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767, GamepadAxis::RightTrigger, 1},
        {SDL_CONTROLLER_AXIS_LEFTX, 4000, GamepadAxis::LeftX, 0},  // inside the dead zone
    };
    for (const AxisCase& c : axes) {
        PushAxis(c.sdl, c.value);
        Drain();
        Frame();
        EXPECT_EQ(Input::GetGamepadAxis(c.axis), c.reads) << static_cast<int>(c.sdl) << " at " << c.value;
        // Centres the axis again. The event waits in the queue and is delivered by the next row's
        // Drain() ahead of that row's own value.
        PushAxis(c.sdl, 0);
    }
}

TEST_F(SdlGamepadTest, LosingFocusLetsGoOfTheControllersButtonsAndCentresItsSticks) {
    PlugIn();
    PushButton(SDL_CONTROLLER_BUTTON_A, true);
    PushAxis(SDL_CONTROLLER_AXIS_LEFTX, 32767);
    Drain();
    Frame();
    Send(WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST));
    Frame();
    // No release or centring event was sent, so both changes come from the lost focus. The
    // controller itself stays connected; only its input is let go.
    EXPECT_TRUE(Input::GetGamepadButtonUp(GamepadButton::South));
    EXPECT_EQ(Input::GetGamepadAxis(GamepadAxis::LeftX), 0.0f);
    EXPECT_TRUE(Input::gamepadConnected());
}

}  // namespace
}  // namespace engine
