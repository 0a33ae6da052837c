#pragma once
// The pause panel's reload button: asks the level flow to load the current level again.
#include "common/channels/EventChannel.h"
#include "engine/core/Component.h"

class UIPauseMenuReload : public engine::Component {
public:
    Korvane::VoidChannel* reload = nullptr;  // required

    void Reload() { reload->Raise(); }
};
