#pragma once
// Frees the caught player: the player must tap quickly, each press following the last within timeBetweenTaps and
// none held longer than that, for tapTime seconds in a row. All times are game time. A tap is the player's press from
// any device (PlayerPress: the pointer, Space, the gamepad's A).
#include "common/channels/CallbackList.h"
#include "common/channels/ChannelRef.h"
#include "engine/core/Component.h"

class TapHandler : public engine::Component {
public:
    float tapTime = 2.0f;          // s of continuous tapping that free the player
    float timeBetweenTaps = 0.3f;  // s: the longest gap between presses, and the longest press, that still count
    Korvane::ChannelRef freeFromTrap;
    Korvane::VoidCallbackList ontap;  // every press of the tapping phase
    float tapDeferenceTime = 0;       // length of the last press (negative while it is held)
    float timeFromLastTapTime = 0;    // s since the last press

    void StartTap();
    void Update() override;

    bool tapping() const { return allowTap; }

private:
    float currentTime = 0;  // the release deadline
    float lastTapTime = 0;
    float lastReleasTime = 0;
    bool allowTap = false;
};
