/*
 * Keeps a release deadline that every lapse in tapping pushes back; passing it raises freeFromTrap
 * and ends the phase.
 */
#include "subsystems/race/rules/TapHandler.h"

#include "common/PlayerPress.h"
#include "engine/log/Log.h"
#include "engine/time/Time.h"

void TapHandler::StartTap() {
    allowTap = true;
    currentTime = engine::Time::time() + tapTime;
}

void TapHandler::Update() {
    if (!allowTap) return;
    const float now = engine::Time::time();
    if (PlayerPress::Down()) {
        lastTapTime = now;
        ontap.Invoke();
    }
    if (PlayerPress::Up()) lastReleasTime = now;

    // While a press is held this is negative, so a long hold is caught by the time since the press
    // instead: pressed at 5.0 s and still held, it restarts the count after 5.3 s.
    tapDeferenceTime = lastReleasTime - lastTapTime;
    timeFromLastTapTime = now - lastTapTime;
    // A press held too long, or no press for too long, starts the count again.
    if (tapDeferenceTime > timeBetweenTaps || timeFromLastTapTime > timeBetweenTaps) currentTime = now + tapTime;

    if (now > currentTime) {
        freeFromTrap.Raise();
        allowTap = false;
        engine::Log::Info("Finished");
    }
}
