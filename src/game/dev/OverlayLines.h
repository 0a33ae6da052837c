#pragma once
// The debug lines the development overlay draws over the race, by layer: the scene's gizmo aids (the boxes its
// GizmoDrawer components ask for), the physics colliders, the last step's contact points, and every racer's probe
// arc (the player's and the opponents', whose arcs steer them but are not otherwise shown) in the racer's colour,
// with a cross where the arc meets a surface. Each frame's lists are refilled in place: nothing is allocated once
// they have grown to the scene.
#include <vector>

#include "engine/devoverlay/DebugLines.h"
#include "engine/devoverlay/PhysicsDebugLines.h"

class TestTrajectory;
namespace engine {
class Scene;
}

struct OverlayLayers {
    bool gizmos = true;
    bool colliders = true;
    bool contacts = true;
    bool probeArcs = true;
};

class OverlayLines {
public:
    static constexpr float kHitCrossSize = 0.3f;  // m

    OverlayLayers layers;

    // Adds the lines of the shown layers for `scene` (and its physics world) to `out`.
    void Collect(engine::Scene& scene, engine::DebugLines& out);

private:
    void AddGizmos(engine::DebugLines& out) const;
    void AddProbeArcs(engine::Scene& scene, engine::DebugLines& out);

    engine::PhysicsDebugLines physics_;
    std::vector<TestTrajectory*> probes_;
};
