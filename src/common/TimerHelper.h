#pragma once
// Waits `duration` seconds, in game time or (with isRealtime) in real time, then invokes `callback`. Scene wiring
// calls StartTimer and CancelTimer. Starting again does not stop a timer already running: both fire, but only the
// newest one can be cancelled.
#include <cstdint>

#include "common/channels/CallbackList.h"
#include "engine/core/Component.h"
#include "engine/core/Routine.h"

class TimerHelper : public engine::Component {
public:
    float duration = 0;
    bool isRealtime = false;
    Korvane::VoidCallbackList callback;

    void StartTimer();
    void CancelTimer();

    void OnDestroy() override;

private:
    engine::Routine TimerRoutine();

    uint64_t timerRoutine = 0;  // the last timer started; 0 for none
};
