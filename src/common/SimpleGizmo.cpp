/*
 * Draws the box in the object's local space, so it follows the object's transform.
 */
#include "common/SimpleGizmo.h"

#include "common/Gizmos.h"
#include "engine/core/Transform.h"

void SimpleGizmo::OnDrawGizmos() {
    Korvane::Gizmos::DrawSolidBox(transform()->localToWorldMatrix(), engine::Vec3::zero, size, color);
}
