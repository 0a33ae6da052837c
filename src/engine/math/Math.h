#pragma once
// The math types every module uses. Axes: +x right, +y up, +z forward.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

using Vector2 = glm::vec2;
using Vector3 = glm::vec3;
using Vector4 = glm::vec4;
using Quaternion = glm::quat;
using Matrix4 = glm::mat4;

namespace Vec3 {
inline constexpr Vector3 zero{0, 0, 0};
inline constexpr Vector3 one{1, 1, 1};
inline constexpr Vector3 up{0, 1, 0};
inline constexpr Vector3 down{0, -1, 0};
inline constexpr Vector3 right{1, 0, 0};
inline constexpr Vector3 left{-1, 0, 0};
inline constexpr Vector3 forward{0, 0, 1};
inline constexpr Vector3 back{0, 0, -1};
}  // namespace Vec3

inline const Quaternion kIdentityRotation{1, 0, 0, 0};

// Euler angles in degrees, applied z, then x, then y: q = Qy * Qx * Qz.
Quaternion EulerToQuaternion(Vector3 degrees);
// The inverse of EulerToQuaternion; every angle lies in [0, 360).
Vector3 QuaternionToEuler(Quaternion q);
// The angle in degrees between two rotations (0 to 180).
float AngleBetween(Quaternion a, Quaternion b);
// Rotation that looks along forward with the given up (forward is +z of the result).
Quaternion LookRotation(Vector3 forward, Vector3 up = Vec3::up);

}  // namespace engine
