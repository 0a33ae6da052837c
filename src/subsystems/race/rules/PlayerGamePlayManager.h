#pragma once
// On the player's racer: turns the player's fall into the level-lose channel.
#include "common/channels/EventChannel.h"
#include "engine/core/Component.h"

class PlayerGamePlayManager : public engine::Component {
public:
    Korvane::VoidChannel* levelLose = nullptr;

    void PlayerFailDown();
    void OnLevelLoad();
};
