/*
 * Queues key and gamepad presses as they are claimed and acts on them in Update, moving one focus
 * index through the button list. The claim function is static and reaches its instance through
 * current_, which OnEnable takes over and Leave hands back. The focus exists even while hidden;
 * shown_ decides only whether its mark is visible.
 */
#include "engine/ui/ButtonNavigator.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"

namespace engine {

// Keeps current_ from pointing at a destroyed navigator.
ButtonNavigator::~ButtonNavigator() { Leave(); }

void ButtonNavigator::OnEnable() {
    // Enabling the navigator that is already current must not record it as its own predecessor, or
    // Leave would hand the claim back to itself.
    if (current_ != this) before_ = current_;
    current_ = this;
    Input::SetButtonClaim(&ButtonNavigator::ClaimPress);
    pendingCount_ = 0;
    shown_ = Input::lastDevice() != InputDevice::Pointer;
    focus_ = -1;
    // Runs after shown_ is set, since Focus uses it to decide whether the button's mark appears.
    Focus(Seek(-1, 1));
}

void ButtonNavigator::OnDisable() {
    // Has to come before focus_ is cleared, because focused() looks the button up through it.
    if (Button* button = focused()) button->SetFocused(false);
    focus_ = -1;
    pendingCount_ = 0;
    Leave();
}

void ButtonNavigator::Leave() {
    if (current_ != this) return;
    ButtonNavigator* before = before_.Get();
    current_ = before && before->isActiveAndEnabled() ? before : nullptr;
    before_.Reset();
    // The hook is withdrawn only when no navigator takes over, and only if it is still this one; a
    // claim set by other code is left alone.
    if (Input::buttonClaim() == &ButtonNavigator::ClaimPress && !current_) Input::SetButtonClaim(nullptr);
}

// The key is tried first, then the gamepad button. False means that neither has an action, and the
// press is then left unclaimed.
bool ButtonNavigator::ActionOf(ButtonPress press, Action& outAction) {
    switch (press.key) {
        case KeyCode::Up:
        case KeyCode::W:
        case KeyCode::Left:
        case KeyCode::A: outAction = Action::Previous; return true;
        case KeyCode::Down:
        case KeyCode::S:
        case KeyCode::Right:
        case KeyCode::D: outAction = Action::Next; return true;
        case KeyCode::Return:
        case KeyCode::Space: outAction = Action::Press; return true;
        case KeyCode::Escape: outAction = Action::Cancel; return true;
        default: break;
    }
    switch (press.gamepadButton) {
        case GamepadButton::DpadUp:
        case GamepadButton::DpadLeft: outAction = Action::Previous; return true;
        case GamepadButton::DpadDown:
        case GamepadButton::DpadRight: outAction = Action::Next; return true;
        case GamepadButton::South: outAction = Action::Press; return true;
        case GamepadButton::East:
        case GamepadButton::Start: outAction = Action::Cancel; return true;
        default: return false;
    }
}

bool ButtonNavigator::ClaimPress(ButtonPress press) {
    ButtonNavigator* navigator = current_;
    Action action{};
    if (!navigator || !navigator->isActiveAndEnabled() || !ActionOf(press, action)) return false;
    // More presses in one frame than that are taken from the game all the same, but not acted on.
    int& count = navigator->pendingCount_;
    if (count < kMaxPending) navigator->pending_[static_cast<size_t>(count++)] = action;
    return true;
}

void ButtonNavigator::Update() {
    // Comes before the queued actions: if the pointer and Return go down in the same frame, the
    // mark is hidden first and Return only shows it again.
    if (Input::GetRawButtonDown()) ShowFocus(false);
    // By index, and only while still enabled: a press may close this panel or open another.
    for (int i = 0; i < pendingCount_ && isActiveAndEnabled(); ++i) Apply(pending_[static_cast<size_t>(i)]);
    pendingCount_ = 0;
}

void ButtonNavigator::Apply(Action action) {
    // Cancel is handled before the shown_ test, so it closes at once even while the focus is
    // hidden.
    if (action == Action::Cancel) {
        onCancel.Invoke();
        return;
    }
    if (!shown_) {
        ShowFocus(true);
        return;
    }
    if (action == Action::Press) {
        if (Button* button = focused()) button->Click();
        return;
    }
    // The focused button may have gone (hidden since): then the search starts where it was.
    Focus(Seek(focus_, action == Action::Next ? 1 : -1));
}

Button* ButtonNavigator::focused() const {
    if (focus_ < 0 || focus_ >= static_cast<int>(buttons.size())) return nullptr;
    return buttons[static_cast<size_t>(focus_)].Get();
}

bool ButtonNavigator::CanPress(int index) const {
    const Button* button = buttons[static_cast<size_t>(index)].Get();
    return button && button->IsInteractable();
}

// With three buttons, going on from 2 gives 3 % 3 = 0. Going back from 0 gives -1, whose remainder
// in C++ stays -1, so n is added to reach 2. The last index tried is `from` itself, so a lone
// usable button keeps the focus. An empty list skips the loop and gives -1.
int ButtonNavigator::Seek(int from, int step) const {
    const int n = static_cast<int>(buttons.size());
    if (from < 0) from = step > 0 ? -1 : n;  // from no focus: the first one, or going back, the last one
    for (int k = 1; k <= n; ++k) {
        const int i = (((from + step * k) % n) + n) % n;
        if (CanPress(i)) return i;
    }
    return -1;
}

void ButtonNavigator::Focus(int index) {
    // The old button loses its mark before focus_ moves; afterwards it could no longer be found.
    // An index of -1 simply leaves no button focused.
    if (Button* before = focused()) before->SetFocused(false);
    focus_ = index;
    if (Button* button = focused()) button->SetFocused(shown_);
}

// focus_ is untouched, so after a pointer press the keys resume from the same button.
void ButtonNavigator::ShowFocus(bool shown) {
    shown_ = shown;
    if (Button* button = focused()) button->SetFocused(shown);
}

}  // namespace engine
