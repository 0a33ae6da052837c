// The keys' and the gamepad's focus on a panel's buttons: moving round them, pressing the focused one, showing the
// focus only to the keys and the gamepad, and keeping the presses it answers from the game.
#include "engine/ui/ButtonNavigator.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/input/ScriptedInput.h"
#include "engine/ui/Button.h"

namespace engine {
namespace {

// A panel of three buttons, "A", "B" and "C", each with a focus mark, and its navigator; the middle one can be
// switched off.
class ButtonNavigatorTest : public ::testing::Test {
protected:
    ButtonNavigatorTest() {
        input.Install();
        panel->SetActive(false);
        navigator = panel->AddComponent<ButtonNavigator>();
        for (const char* name : {"A", "B", "C"}) {
            GameObject* object = scene.CreateGameObject(name, panel->transform());
            auto* button = object->AddComponent<Button>();
            button->focusMark = scene.CreateGameObject("Focus", object->transform());
            button->onClick.AddListener([this, name] { clicked += name; });
            navigator->buttons.emplace_back(button);
        }
        navigator->onCancel.AddListener([this] { ++cancels; });
    }
    ~ButtonNavigatorTest() override { Input::SetButtonClaim(nullptr); }

    Button* ButtonAt(int i) const { return navigator->buttons[static_cast<size_t>(i)].Get(); }
    // The buttons whose focus mark shows, by name ("" for none).
    std::string Marked() const {
        std::string marked;
        for (const auto& button : navigator->buttons)
            if (button->focusMark->activeSelf()) marked += button->gameObject()->name;
        return marked;
    }
    void Frame() { engine.Tick(1.0f / 60.0f); }
    // A key tapped between two frames; the frame after it lets go.
    void Tap(KeyCode key) {
        input.SetKey(key, true);
        input.SetKey(key, false);
        Frame();
        Frame();
    }
    void Tap(GamepadButton button) {
        input.SetGamepadButton(button, true);
        input.SetGamepadButton(button, false);
        Frame();
        Frame();
    }
    // The panel opens after a key was used, so that the focus shows from the start.
    void OpenAfterAKey() {
        Tap(KeyCode::R);
        panel->SetActive(true);
    }

    Engine engine;
    Scene& scene = engine.activeScene();
    ScriptedInput input;
    GameObject* panel = scene.CreateGameObject("Panel");
    ButtonNavigator* navigator = nullptr;
    std::string clicked;
    int cancels = 0;
};

TEST_F(ButtonNavigatorTest, TheKeysAndTheDpadMoveTheFocusRoundPastButtonsThatCannotBePressedAndPressIt) {
    ButtonAt(1)->SetInteractable(false);
    OpenAfterAKey();
    EXPECT_EQ(Marked(), "A") << "the first button takes the focus";
    struct Step {
        KeyCode key;
        GamepadButton pad;
        const char* marked;
        const char* clicked;  // all the clicks so far
    };
    const Step steps[] = {
        {KeyCode::Down, GamepadButton::None, "C", ""},  // B cannot be pressed
        {KeyCode::S, GamepadButton::None, "A", ""},     // round from the last to the first
        {KeyCode::Up, GamepadButton::None, "C", ""},
        {KeyCode::None, GamepadButton::DpadLeft, "A", ""},
        {KeyCode::None, GamepadButton::DpadRight, "C", ""},
        {KeyCode::Return, GamepadButton::None, "C", "C"},
        {KeyCode::Space, GamepadButton::None, "C", "CC"},
        {KeyCode::None, GamepadButton::South, "C", "CCC"},
    };
    for (const Step& s : steps) {
        if (s.key != KeyCode::None) Tap(s.key);
        if (s.pad != GamepadButton::None) Tap(s.pad);
        EXPECT_EQ(Marked(), s.marked) << static_cast<int>(s.key) << "/" << static_cast<int>(s.pad);
        EXPECT_EQ(clicked, s.clicked) << static_cast<int>(s.key) << "/" << static_cast<int>(s.pad);
    }
    ButtonAt(1)->SetInteractable(true);
    Tap(KeyCode::Up);
    EXPECT_EQ(Marked(), "B");

    panel->SetActive(false);
    EXPECT_EQ(Marked(), "") << "closed, nothing has the focus";
    OpenAfterAKey();
    EXPECT_EQ(Marked(), "A") << "each opening starts from the first";
}

TEST_F(ButtonNavigatorTest, TheFocusShowsOnlyToTheKeysAndTheGamepadAndNothingIsPressedUnseen) {
    input.QueueTap({10, 10});
    Frame();
    Frame();
    panel->SetActive(true);  // opened by the pointer
    EXPECT_EQ(Marked(), "");
    Tap(KeyCode::Return);
    EXPECT_EQ(Marked(), "A") << "the first key only shows the focus";
    EXPECT_EQ(clicked, "");
    Tap(KeyCode::Down);
    EXPECT_EQ(Marked(), "B");

    input.QueueTap({10, 10});
    Frame();
    Frame();
    EXPECT_EQ(Marked(), "") << "a pointer press hides it";
    Tap(GamepadButton::DpadDown);
    EXPECT_EQ(Marked(), "B") << "shown again where it was";
    Tap(GamepadButton::South);
    EXPECT_EQ(clicked, "B");
}

TEST_F(ButtonNavigatorTest, ThePressesItAnswersNeverReachTheGameAndClosingHandsThemBack) {
    OpenAfterAKey();
    struct Case {
        KeyCode key;
        GamepadButton pad;
        bool gameSeesIt;
    };
    const Case cases[] = {
        {KeyCode::Space, GamepadButton::None, false},  {KeyCode::Left, GamepadButton::None, false},
        {KeyCode::Escape, GamepadButton::None, false}, {KeyCode::F12, GamepadButton::None, true},
        {KeyCode::P, GamepadButton::None, true},       {KeyCode::None, GamepadButton::South, false},
        {KeyCode::None, GamepadButton::East, false},   {KeyCode::None, GamepadButton::Start, false},
        {KeyCode::None, GamepadButton::North, true},
    };
    for (const Case& c : cases) {
        if (c.key != KeyCode::None) input.SetKey(c.key, true);
        if (c.pad != GamepadButton::None) input.SetGamepadButton(c.pad, true);
        Frame();
        const bool seen = c.key != KeyCode::None ? Input::GetKeyDown(c.key) : Input::GetGamepadButtonDown(c.pad);
        EXPECT_EQ(seen, c.gameSeesIt) << static_cast<int>(c.key) << "/" << static_cast<int>(c.pad);
        if (c.key != KeyCode::None) input.SetKey(c.key, false);
        if (c.pad != GamepadButton::None) input.SetGamepadButton(c.pad, false);
        Frame();
    }
    EXPECT_EQ(cancels, 3) << "Escape, B and Start close";

    // A second panel over the first takes the keys; as it closes, the first has them again.
    GameObject* over = scene.CreateGameObject("Over");
    auto* second = over->AddComponent<ButtonNavigator>();
    EXPECT_EQ(ButtonNavigator::current(), second);
    over->SetActive(false);
    EXPECT_EQ(ButtonNavigator::current(), navigator);

    panel->SetActive(false);
    EXPECT_EQ(Input::buttonClaim(), nullptr);
    input.SetKey(KeyCode::Space, true);
    Frame();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Space)) << "with the panel closed Space is the game's";
}

}  // namespace
}  // namespace engine
