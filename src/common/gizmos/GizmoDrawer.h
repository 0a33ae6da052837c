#pragma once
// A component that has debug drawings to offer: Gizmos' passes call these while the debug-draw overlay is on.
class GizmoDrawer {
public:
    virtual ~GizmoDrawer() = default;
    // Every pass.
    virtual void OnDrawGizmos() {}
    // Only the pass for the selected object.
    virtual void OnDrawGizmosSelected() {}
};
