/*
 * Gathers the drawers for a pass and calls back into them; they answer through DrawSolidBox, which
 * appends to boxes_. The two passes and DrawSolidBox each check the overlay flag, so boxes do not
 * pile up while it is off.
 */
#include "common/gizmos/Gizmos.h"

#include "common/BuildFlags.h"
#include "common/gizmos/GizmoDrawer.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"

namespace Korvane {

namespace {
// Both passes share this list, so a drawer must not start a pass from its callback: refilling the
// list would invalidate the loop that is calling it.
std::vector<GizmoDrawer*>& Scratch() {
    static std::vector<GizmoDrawer*> drawers;  // reused: a pass allocates nothing once warmed up
    return drawers;
}
}  // namespace

void Gizmos::DrawSolidBox(const engine::Matrix4& matrix, engine::Vector3 center, engine::Vector3 size,
                          engine::Color color) {
    if (!BuildFlags::debugDrawOverlay()) return;
    boxes_.push_back(GizmoBox{matrix, center, size, color});
}

void Gizmos::DrawPass() {
    if (!BuildFlags::debugDrawOverlay() || !engine::Engine::Exists()) return;
    std::vector<GizmoDrawer*>& drawers = Scratch();
    drawers.clear();
    for (const auto& scene : engine::Engine::Get().scenes()) scene->FindObjectsOfType(drawers);
    for (GizmoDrawer* drawer : drawers) drawer->OnDrawGizmos();
}

void Gizmos::DrawSelectedPass(const engine::GameObject& selected) {
    if (!BuildFlags::debugDrawOverlay()) return;
    std::vector<GizmoDrawer*>& drawers = Scratch();
    drawers.clear();
    selected.GetComponents(drawers);
    for (GizmoDrawer* drawer : drawers) drawer->OnDrawGizmosSelected();
}

}  // namespace Korvane
