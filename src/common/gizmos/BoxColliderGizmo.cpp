/*
 * Queues the collider's box, placed by the collider's own transform, for debug drawing. Both
 * callbacks end in DrawBox, and OnSelectedOnly lets exactly one of them through, so a selected
 * object is not queued twice.
 */
#include "common/gizmos/BoxColliderGizmo.h"

#include "common/gizmos/Gizmos.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"

void BoxColliderGizmo::OnValidate() {
    if (!boxCollider) boxCollider = GetComponent<engine::BoxCollider>();
}

void BoxColliderGizmo::OnDrawGizmos() {
    if (!OnSelectedOnly) DrawBox();
}

void BoxColliderGizmo::OnDrawGizmosSelected() {
    if (OnSelectedOnly) DrawBox();
}

void BoxColliderGizmo::DrawBox() const {
    const engine::BoxCollider* box = boxCollider.Get();
    if (box == nullptr) return;
    Korvane::Gizmos::DrawSolidBox(box->transform()->localToWorldMatrix(), box->center(), box->size(), color);
}
