/*
 * Both ways in end in ClickedPauseButton, so the flag, picture and channels change just as they do
 * for a press.
 */
#include "subsystems/ui/PauseShortcuts.h"

#include "common/channels/SharedVariable.h"
#include "engine/input/Input.h"
#include "subsystems/ui/PauseMangerBehaviour.h"

using Korvane::Managers::PauseMangerBehaviour;

void PauseShortcuts::Update() {
    if (!engine::Input::GetKeyDown(engine::KeyCode::Escape) || !PauseOffered()) return;
    pauseButton->ClickedPauseButton();
}

void PauseShortcuts::PauseForLeave() {
    // The click is a toggle: without the open check, losing the window during a pause would close
    // the panel.
    if (!PauseOffered() || pauseButton->isOpen->Value()) return;
    pauseButton->ClickedPauseButton();
}

bool PauseShortcuts::PauseOffered() const {
    const PauseMangerBehaviour* button = pauseButton.Get();
    // A button under a switched-off parent counts as hidden too.
    return button && button->isOpen && button->gameObject()->activeInHierarchy();
}
