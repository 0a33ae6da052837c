#pragma once
// Debug drawing: a solid box of `size` centred on the object's origin, in the object's own space, in `color`.
#include "common/gizmos/GizmoDrawer.h"
#include "engine/core/Component.h"
#include "engine/math/Math.h"
#include "engine/render/Color.h"

class SimpleGizmo : public engine::Component, public GizmoDrawer {
public:
    engine::Color color{0, 0, 0, 0};
    engine::Vector3 size{1, 1, 1};

    void OnDrawGizmos() override;
};
