#include "subsystems/aiming/AimReadyCue.h"

#include <cmath>

#include "engine/time/Time.h"

void AimReadyCue::Update() {
    engine::GameObject* shown = cue.Get();
    if (!shown) return;
    const AimingHandler* handler = aiming.Get();
    // Only the player's own aiming is cued: an aiming switched off (an autopilot drives the racer) waits for nobody.
    const bool ready = handler && handler->isActiveAndEnabled() && handler->canAim();
    if (shown->activeSelf() != ready) shown->SetActive(ready);
    if (!ready) return;
    const float phase = engine::Time::time() * (6.2831853f / kPulsePeriod);
    shown->transform()->SetLocalScale(engine::Vector3(1.0f + kPulseShare * 0.5f * (1.0f + std::sin(phase))));
}
