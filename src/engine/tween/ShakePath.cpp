#include "engine/tween/ShakePath.h"

#include <algorithm>
#include <cmath>

#include "engine/random/Random.h"

namespace engine {

namespace {

Vector3 RandomDirection() {
    // Uniform on the sphere: a uniform height and a uniform angle around the vertical.
    const float y = Random::Range(-1.0f, 1.0f);
    const float around = glm::radians(Random::Range(0.0f, 360.0f));
    const float r = std::sqrt(std::max(0.0f, 1 - y * y));
    return {r * std::cos(around), y, r * std::sin(around)};
}

// Any unit vector perpendicular to `d` (which is unit length).
Vector3 Perpendicular(Vector3 d) {
    const Vector3 other = std::abs(d.y) < 0.9f ? Vec3::up : Vec3::right;
    return glm::normalize(glm::cross(d, other));
}

}  // namespace

void BuildShakePath(const ShakeOptions& options, float seconds, std::vector<Vector3>& outOffsets) {
    outOffsets.clear();
    const int vibrato = std::max(options.vibrato, 0);
    const float randomness = std::clamp(options.randomness, 0.0f, 180.0f);
    // At least one turn away from rest and back, however short the shake.
    const long turns = std::max(2L, std::lround(static_cast<double>(vibrato) * std::max(seconds, 0.0f)));

    outOffsets.push_back(Vec3::zero);
    Vector3 direction = RandomDirection();
    for (long k = 1; k < turns; ++k) {
        if (k > 1) {
            // Each turn heads back the way the last came, bent by up to `randomness` degrees.
            const Vector3 back = -direction;
            const float spin = glm::radians(Random::Range(0.0f, 360.0f));
            const Vector3 axis = glm::angleAxis(spin, back) * Perpendicular(back);
            const float bend = glm::radians(Random::Range(-randomness, randomness));
            direction = glm::normalize(glm::angleAxis(bend, axis) * back);
        }
        const float fade = options.fadeOut ? static_cast<float>(turns - k) / static_cast<float>(turns) : 1.0f;
        outOffsets.push_back(direction * options.strength * fade);
    }
    outOffsets.push_back(Vec3::zero);
}

Vector3 SampleShakePath(const std::vector<Vector3>& offsets, float p) {
    if (offsets.size() < 2) return Vec3::zero;
    const float segments = static_cast<float>(offsets.size() - 1);
    const float along = std::clamp(p, 0.0f, 1.0f) * segments;
    const size_t i = std::min(static_cast<size_t>(along), offsets.size() - 2);
    const float f = along - static_cast<float>(i);
    return offsets[i] + (offsets[i + 1] - offsets[i]) * f;
}

}  // namespace engine
