#pragma once
// Stops and restarts the game's time while the pause panel is open. Resuming always sets the time scale to 1,
// not to whatever it was before the pause.
#include "engine/core/Component.h"

class PauseBehaviour : public engine::Component {
public:
    void SetPauseState(bool isPaused);
};
