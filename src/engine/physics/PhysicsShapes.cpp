/*
 * Turns a collider's description and world scale into a Bullet shape centred on its own origin,
 * with the scaled centre handed back separately for the caller to apply. Every path returns a
 * shape the caller owns, never null.
 */
#include <algorithm>
#include <cmath>

#include "engine/physics/PhysicsState.h"

namespace engine::physics_detail {

namespace {
constexpr float kSmallestSize = 1e-4f;      // m: a degenerate size still makes a valid shape
constexpr float kDefaultMargin = 0.04f;     // m: Bullet's usual collision margin
constexpr float kMarginShareOfSize = 0.2f;  // small boxes get a thinner margin so their corners stay square
}  // namespace

std::unique_ptr<btCollisionShape> MakeShape(const ColliderShape& shape, Vector3 scale, Vector3& outOffset,
                                            float& outSmallestHalfSize) {
    const Vector3 s = glm::abs(scale);
    // Keeps the sign of the scale, unlike the sizes, so a mirrored object has its centre on the
    // mirrored side.
    outOffset = shape.center * scale;
    switch (shape.kind) {
        case ColliderShape::Kind::Box: {
            const Vector3 half = glm::max(0.5f * glm::abs(shape.size) * s, Vector3(kSmallestSize));
            outSmallestHalfSize = std::min({half.x, half.y, half.z});
            auto box = std::make_unique<btBoxShape>(ToBt(half));
            // The share takes over below a half size of 0.2 m: 0.05 gives a margin of 0.01, not
            // 0.04.
            box->setMargin(std::min(kDefaultMargin, kMarginShareOfSize * outSmallestHalfSize));
            return box;
        }
        case ColliderShape::Kind::Sphere: {
            // A sphere cannot stretch, so the largest axis wins: radius 0.5 at scale (1, 2, 3)
            // gives 1.5.
            const float r = std::max(std::abs(shape.radius) * std::max({s.x, s.y, s.z}), kSmallestSize);
            outSmallestHalfSize = r;
            return std::make_unique<btSphereShape>(r);
        }
        case ColliderShape::Kind::Capsule: {
            const int axis = std::clamp(shape.direction, 0, 2);
            const float across = std::max(s[(axis + 1) % 3], s[(axis + 2) % 3]);
            const float r = std::max(std::abs(shape.radius) * across, kSmallestSize);
            const float length = std::abs(shape.height) * s[axis];
            // Bullet wants the height without the caps: length 2 and radius 0.5 leave 1. A length
            // under two radii leaves 0, a plain ball.
            const float cylinder = std::max(length - 2.0f * r, 0.0f);
            outSmallestHalfSize = r;
            if (axis == 0) return std::make_unique<btCapsuleShapeX>(r, cylinder);
            if (axis == 2) return std::make_unique<btCapsuleShapeZ>(r, cylinder);
            return std::make_unique<btCapsuleShape>(r, cylinder);
        }
    }
    outSmallestHalfSize = kSmallestSize;
    return std::make_unique<btSphereShape>(kSmallestSize);
}

}  // namespace engine::physics_detail
