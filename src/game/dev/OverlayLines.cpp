/*
 * Gathers one frame's debug lines into the caller's list, layer by layer, as the switches in
 * `layers` ask. Collect is the only way in and only adds to `out`, so emptying that list is up to
 * the caller. The physics world is looked up only when colliders or contacts are shown. The probe
 * search refills a member vector, which keeps its capacity between frames.
 */
#include "game/dev/OverlayLines.h"

#include <algorithm>

#include "common/gizmos/Gizmos.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/LineRenderer.h"
#include "game/assembly/Racer.h"
#include "game/assembly/RacerChannels.h"
#include "subsystems/aiming/TestTrajectory.h"

void OverlayLines::Collect(engine::Scene& scene, engine::DebugLines& out) {
    if (layers.gizmos) AddGizmos(out);
    if (layers.colliders || layers.contacts) {
        const engine::PhysicsWorld& world = engine::PhysicsWorld::Of(scene);
        if (layers.colliders) physics_.AddColliders(world, out);
        if (layers.contacts) physics_.AddContacts(world, out);
    }
    if (layers.probeArcs) AddProbeArcs(scene, out);
}

// The box list belongs to Gizmos, not to this object: the pass comes first, the boxes are copied
// out, and the list is cleared so that the next call does not draw them again.
void OverlayLines::AddGizmos(engine::DebugLines& out) const {
    // The aids draw only while BuildFlags::debugDrawOverlay is on (the overlay switches it with itself).
    Korvane::Gizmos::DrawPass();
    for (const Korvane::GizmoBox& box : Korvane::Gizmos::boxes()) {
        engine::Color color = box.color;
        color.a = std::max(color.a, 0.6f);  // an aid in a see-through colour still shows as a wire box
        out.AddWireBox(box.matrix, box.center, box.size, color);
    }
    Korvane::Gizmos::Clear();
}

void OverlayLines::AddProbeArcs(engine::Scene& scene, engine::DebugLines& out) {
    probes_.clear();
    scene.FindObjectsOfType(probes_);
    int opponents = 0;
    for (const TestTrajectory* probe : probes_) {
        const engine::LineRenderer* line = probe->lineRenderer.Get();
        // One point makes no segment, so such a probe is left out, its hit cross included.
        if (!line || line->positionCount() < 2) continue;
        const RacerChannels* racer = probe->gameObject()->GetComponentInParent<RacerChannels>();
        const bool isPlayer = racer && racer->gameObject()->CompareTag("Player");
        // The counter moves only for a probe that is not the player's, so opponents are numbered
        // 0, 1, 2 without a gap wherever the player turns up in the list. A probe with no
        // RacerChannels above it counts as an opponent.
        const engine::Color color = RacerColour(isPlayer, isPlayer ? 0 : opponents++);
        for (int i = 1; i < line->positionCount(); ++i) out.AddLine(line->GetPosition(i - 1), line->GetPosition(i), color);
        if (probe->hasHit())
            out.AddContact(probe->hitPoint(), probe->hitNormal(), kHitCrossSize, kHitCrossSize, color);
    }
}
