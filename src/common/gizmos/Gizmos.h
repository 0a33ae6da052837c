#pragma once
// Debug drawings requested by scene aids (solid boxes in an object's space). With no scene editor they are collected
// only while the development overlay is on (BuildFlags::debugDrawOverlay); otherwise every call is a no-op. The
// overlay runs the passes each frame, draws boxes() and then clears them.
#include <vector>

#include "engine/math/Math.h"
#include "engine/render/Color.h"

namespace engine {
class GameObject;
}

namespace Korvane {

struct GizmoBox {
    engine::Matrix4 matrix{1.0f};  // the space the box is given in (usually an object's local-to-world)
    engine::Vector3 center{0, 0, 0};
    engine::Vector3 size{1, 1, 1};
    engine::Color color;
};

class Gizmos {
public:
    static void DrawSolidBox(const engine::Matrix4& matrix, engine::Vector3 center, engine::Vector3 size,
                             engine::Color color);

    // Calls OnDrawGizmos on every GizmoDrawer component of the loaded scenes (active objects).
    static void DrawPass();
    // Calls OnDrawGizmosSelected on the GizmoDrawer components of the selected object.
    static void DrawSelectedPass(const engine::GameObject& selected);

    static const std::vector<GizmoBox>& boxes() { return boxes_; }
    static void Clear() { boxes_.clear(); }

private:
    static inline std::vector<GizmoBox> boxes_;
};

}  // namespace Korvane
