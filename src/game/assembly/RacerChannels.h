#pragma once
// The channels that belong to one racer, owned by its root object so that they live and die with it. The aiming,
// the ragdoll and the effects attach to these when they arrive.
#include "common/channels/EventChannel.h"
#include "common/channels/SharedVariable.h"
#include "engine/core/Component.h"

class RacerChannels : public engine::Component {
public:
    Korvane::VoidChannel playerStopped;
    Korvane::VoidChannel OnGetTrapped;
    Korvane::VoidChannel freeFromTrap;
    Korvane::VoidChannel failDown;
    Korvane::VoidChannel OnPositiveTeleport;
    Korvane::VoidChannel OnNegativeTeleport;
    Korvane::VoidChannel onPlayerReachedEnd;
    Korvane::VoidChannel startCharge;
    Korvane::VoidChannel endCharge;
    Korvane::VoidChannel cancelCharge;
    // The shoulders' flight spring, when the game shares none between its racers.
    Korvane::FloatVariable shoulderFlexability;
};
