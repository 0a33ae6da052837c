#pragma once
// The pause panel's other ways in, besides the pause button: Escape opens and closes it as a press on the button
// does, and a window that lost the player (focus gone, hidden, minimised, the app sent to the background) opens it,
// so that the game waits for them; when they come back the panel is still up until they resume. Both only while
// the pause button is there to be pressed: the end panels, which hide it, wait for the player anyway.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace Korvane::Managers {
class PauseMangerBehaviour;
}  // namespace Korvane::Managers

class PauseShortcuts : public engine::Component {
public:
    engine::Ref<Korvane::Managers::PauseMangerBehaviour> pauseButton;  // required

    void Update() override;
    // The window lost the player: the panel opens unless it is open already.
    void PauseForLeave();

private:
    bool PauseOffered() const;
};
