#pragma once
// The tuned waits of the race rules, in seconds of game time. The game scene fills them from the tuning file.
#include "subsystems/race/rules/LandingTimings.h"

struct RulesTuning {
    float tapTime = 2.0f;          // of quick taps that free the caught player
    float timeBetweenTaps = 0.3f;  // the longest gap between two taps, and the longest press, that still count
    float enemyTimeInTrap = 3.0f;  // a caught opponent waits before it is let go
    float winPanelDelay = 1.5f;    // from the decided race to the end screen
    float losePanelDelay = 1.5f;
    LandingTimings landing;
};
