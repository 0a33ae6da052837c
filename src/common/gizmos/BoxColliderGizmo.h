#pragma once
// Debug drawing of a box collider's box (its centre and size, in its object's space) as a solid box in `color`: on
// every pass, or only while its object is selected when OnSelectedOnly is set. Editing its fields (OnValidate) with
// no collider chosen picks the box collider on its own object. Without a collider nothing is drawn.
#include "common/gizmos/GizmoDrawer.h"
#include "engine/core/Component.h"
#include "engine/render/Color.h"

namespace engine {
class BoxCollider;
}

class BoxColliderGizmo : public engine::Component, public GizmoDrawer {
public:
    engine::Color color;
    bool OnSelectedOnly = false;

    void OnValidate();
    void OnDrawGizmos() override;
    void OnDrawGizmosSelected() override;

private:
    void DrawBox() const;

    engine::Ref<engine::BoxCollider> boxCollider;
};
