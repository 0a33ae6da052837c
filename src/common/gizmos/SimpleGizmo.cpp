/*
 * Queues its box on every pass, selected or not.
 */
#include "common/gizmos/SimpleGizmo.h"

#include "common/gizmos/Gizmos.h"
#include "engine/core/Transform.h"

void SimpleGizmo::OnDrawGizmos() {
    Korvane::Gizmos::DrawSolidBox(transform()->localToWorldMatrix(), engine::Vec3::zero, size, color);
}
