#include "subsystems/camera/CameraShake.h"

#include "engine/core/Transform.h"
#include "engine/tween/Tween.h"

void CameraShake::Shake() {
    StopShake();
    if (reducedMotion && reducedMotion->Value()) return;
    engine::Tween::ShakePosition(transform(), shakeDuration, shakeStrenght, vibrato, randomness, true)
        .SetEase(shakeEase);
}

// Completing the shake tween ends it at its last offset, which a shake with its fade-out brings back to none.
void CameraShake::StopShake() { engine::Tween::Complete(transform()); }
