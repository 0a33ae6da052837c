/*
 * Keeps a capsule's radius, height, long axis and middle, calls ShapeChanged after each accepted
 * change, and hands the values out through shape().
 */
#include "engine/physics/CapsuleCollider.h"

#include "engine/core/GameObject.h"
#include "engine/log/Log.h"

namespace engine {

void CapsuleCollider::SetRadius(float radius) {
    radius_ = CheckedLength("radius", radius);
    ShapeChanged();
}

void CapsuleCollider::SetHeight(float height) {
    height_ = CheckedLength("height", height);
    ShapeChanged();
}

void CapsuleCollider::SetDirection(int axis) {
    // A bad axis is refused, not corrected: with 3, the old direction stays, a warning is logged
    // and no rebuild is asked for.
    if (axis < 0 || axis > 2) {
        Log::Warning("CapsuleCollider on '{}': direction {} is not an axis (0 = x, 1 = y, 2 = z); keeping {}",
                     gameObject()->name, axis, direction_);
        return;
    }
    direction_ = axis;
    ShapeChanged();
}

void CapsuleCollider::SetCenter(Vector3 center) {
    center_ = center;
    ShapeChanged();
}

ColliderShape CapsuleCollider::shape() const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Capsule;
    s.center = center_;
    s.radius = radius_;
    s.height = height_;
    s.direction = direction_;
    return s;
}

}  // namespace engine
