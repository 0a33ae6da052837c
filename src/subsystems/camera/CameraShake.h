#pragma once
// Shakes its own object with a position-shake tween; a new shake first completes the one still running. While the
// player's reduced-motion switch is on it does not shake; StopShake puts the object back where the shake began.
#include "common/channels/SharedVariable.h"
#include "engine/core/Component.h"
#include "engine/math/Math.h"
#include "engine/tween/Ease.h"

class CameraShake : public engine::Component {
public:
    float shakeDuration = 0;                // seconds
    engine::Ease shakeEase = engine::Ease::Unset;
    engine::Vector3 shakeStrenght{0, 0, 0};  // largest offset per axis, world units
    int vibrato = 0;                         // oscillations
    float randomness = 0;                    // degrees each oscillation's direction may stray
    const Korvane::BoolVariable* reducedMotion = nullptr;  // may be left out: it always shakes

    void Shake();
    void StopShake();
};
