#pragma once
// Moves a focus through a panel's buttons with the keys and the gamepad and presses the focused one. While it is
// enabled (its panel is open) it claims the presses it answers (engine::Input::SetButtonClaim), so that the game
// never also aims, taps or starts a level with them:
//   previous  Up, W, Left, A, the d-pad's up and left      next   Down, S, Right, D, the d-pad's down and right
//   press     Return, Space, the south button (A)          close  Escape, the east button (B), Start: onCancel
// The focus wraps round and passes over buttons that cannot be pressed (inactive or not interactable); it starts on
// the first one that can. It shows (the button's focus mark) only while the keys or the gamepad were the last used:
// a move or press made while it is hidden just shows it, so that nothing is pressed unseen, and a press of the
// pointer hides it. The most recently enabled navigator is the one that claims (one panel is open at a time).
#include <array>
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/input/Input.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class Button;

class ButtonNavigator final : public Component {
public:
    std::vector<Ref<Button>> buttons;  // in focus order
    UiEvent<> onCancel;

    ~ButtonNavigator() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    // The button the focus is on (shown or not); null when none can be pressed.
    Button* focused() const;
    bool focusShown() const { return shown_; }
    static ButtonNavigator* current() { return current_; }

private:
    enum class Action : uint8_t { Previous, Next, Press, Cancel };
    static constexpr int kMaxPending = 8;  // presses claimed in one frame

    static bool ClaimPress(ButtonPress press);
    static bool ActionOf(ButtonPress press, Action& outAction);
    void Apply(Action action);
    bool CanPress(int index) const;
    // The next button that can be pressed from `from`, `step` (+1 or -1) at a time, wrapping; -1 when none.
    int Seek(int from, int step) const;
    void Focus(int index);
    void ShowFocus(bool shown);
    void Leave();

    static inline ButtonNavigator* current_ = nullptr;
    Ref<ButtonNavigator> before_;  // the navigator that was current before this one
    std::array<Action, kMaxPending> pending_{};
    int pendingCount_ = 0;
    int focus_ = -1;
    bool shown_ = false;
};

}  // namespace engine
