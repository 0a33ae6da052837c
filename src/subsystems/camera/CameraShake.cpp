#include "subsystems/camera/CameraShake.h"

#include "engine/core/Transform.h"
#include "engine/tween/Tween.h"

void CameraShake::Shake() {
    engine::Tween::Complete(transform());
    engine::Tween::ShakePosition(transform(), shakeDuration, shakeStrenght, vibrato, randomness, true)
        .SetEase(shakeEase);
}
