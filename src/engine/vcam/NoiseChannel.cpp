#include "engine/vcam/NoiseChannel.h"

#include <cmath>

#include "engine/random/Random.h"

namespace engine {

namespace {
constexpr float kTwoPi = 6.28318530718f;
// Two sines per axis at frequencies with no simple ratio, so the wobble does not visibly repeat.
constexpr float kSecondRate = 2.37f;
}  // namespace

void NoiseChannel::Awake() {
    // Random phases so that two cameras never shake in step; a seeded run shakes the same way.
    for (float& phase : phases_) phase = Random::Range(0.0f, kTwoPi);
}

Vector3 NoiseChannel::Sample(float phaseShift) const {
    const float t = static_cast<float>(clock_) * kTwoPi;
    Vector3 out;
    for (int axis = 0; axis < 3; ++axis) {
        const float p = phases_[static_cast<size_t>(axis) * 2] + phaseShift;
        const float q = phases_[static_cast<size_t>(axis) * 2 + 1] + phaseShift;
        out[axis] = 0.6f * std::sin(t + p) + 0.4f * std::sin(t * kSecondRate + q);
    }
    return out;
}

void NoiseChannel::Apply(CameraState& state, float deltaTime) {
    if (deltaTime > 0) clock_ += static_cast<double>(deltaTime) * frequency * frequencyGain;
    if (amplitudeGain == 0) return;
    state.positionCorrection += Sample(0) * positionAmplitude * amplitudeGain;
    const Vector3 degrees = Sample(1.7f) * rotationAmplitude * amplitudeGain;
    const Quaternion wobble = glm::angleAxis(glm::radians(degrees.y), Vec3::up) *
                              glm::angleAxis(glm::radians(degrees.x), Vec3::right) *
                              glm::angleAxis(glm::radians(degrees.z), Vec3::forward);
    state.orientationCorrection = state.orientationCorrection * wobble;
}

}  // namespace engine
