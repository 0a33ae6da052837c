#pragma once
// The noise of a virtual camera: a smooth wobble of position and rotation made of summed sines per axis.
// The gains scale it at run time (a shake turns them up and back to 0); an amplitude gain of 0 means no motion.
#include "engine/core/Component.h"
#include "engine/vcam/CameraState.h"

namespace engine {

class NoiseChannel : public Component {
public:
    Vector3 positionAmplitude{0.1f, 0.1f, 0.1f};  // world units at amplitude gain 1
    Vector3 rotationAmplitude{1, 1, 1};           // degrees about x, y, z at amplitude gain 1
    float frequency = 1;                          // cycles per second at frequency gain 1
    float amplitudeGain = 1;
    float frequencyGain = 1;

    void Awake() override;

    // Advances the noise clock by `deltaTime` (scaled by the frequency gain) and writes the offsets into the
    // state's corrections. A negative time (no previous frame) leaves the clock where it is.
    void Apply(CameraState& state, float deltaTime);

    // Offsets at the current noise clock, before the amplitude gain: x, y, z each in [-1, 1].
    Vector3 Sample(float phaseShift) const;

private:
    double clock_ = 0;  // noise cycles so far
    float phases_[6] = {};
};

}  // namespace engine
