/*
 * Holds a box's edge lengths and middle, calls ShapeChanged after either is set, and hands both
 * out as a ColliderShape in local space.
 */
#include "engine/physics/BoxCollider.h"

namespace engine {

void BoxCollider::SetSize(Vector3 size) {
    size_ = {CheckedLength("size.x", size.x), CheckedLength("size.y", size.y), CheckedLength("size.z", size.z)};
    ShapeChanged();
}

void BoxCollider::SetCenter(Vector3 center) {
    center_ = center;
    ShapeChanged();
}

ColliderShape BoxCollider::shape() const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Box;
    s.center = center_;
    s.size = size_;
    return s;
}

}  // namespace engine
