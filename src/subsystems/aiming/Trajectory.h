#pragma once
// Draws a fixed arc from a launch speed and angle: a polyline in the object's own x = 0 plane, from its origin
// towards +z, and a row of dots along it whose opacity falls by a step from the first dot (fully opaque) to a floor.
//
// The polyline is meant to draw in local points (useWorldSpace off); the dots are placed under this object's
// parent at the polyline's points, so the arc and its dots line up while this object sits at its parent's origin.
// A range of (almost) nothing, at an angle of 0 or 90 degrees or with no speed, puts every point at the origin.
#include <cstdint>
#include <vector>

#include "common/channels/SharedVariable.h"
#include "engine/core/Component.h"
#include "engine/core/Prefab.h"
#include "engine/core/Transform.h"
#include "engine/render/LineRenderer.h"

class Trajectory : public engine::Component {
public:
    int32_t resolution = 10;  // segments of the arc
    float speed = 10;         // m/s
    float angle = 30;         // degrees above the horizontal
    engine::Ref<engine::Transform> target;  // not used
    engine::Ref<engine::LineRenderer> lineRenderer;  // of this object, looked up before the first frame
    bool isTrajectoryVisible = false;
    std::vector<engine::Vector3> position;  // resolution + 1 points made before the first frame; not used after
    std::vector<engine::Ref<engine::GameObject>> dotsGO;  // grown on demand
    engine::Prefab dotTemplate;  // one dot: a renderer on its root

    // Scene data: the opacity step from one dot to the next, the opacity no dot goes below, the dots' size (m).
    void SetDeltaTransparency(Korvane::FloatVariable* v) { deltaTransparencyTrajectory = v; }
    void SetMaxTransparency(Korvane::FloatVariable* v) { maxTransparencyTrajectory = v; }
    void SetDotRadius(Korvane::FloatVariable* v) { dotRadiusTrajectory = v; }

    // No caller in the game.
    void HideTrajectory();
    void ShowTrajectory();
    // m/s: (0, sin a, cos a) times the speed, a the angle.
    engine::Vector3 GetLaunchVelocity() const;

    void Start() override;
    void Update() override;

private:
    static constexpr float kDegreesToRadians = 0.017453292f;
    // m: a range below this counts as none (straight up, cos a is not quite 0 in floats and the arc's formula
    // would divide by almost nothing).
    static constexpr float kNoRange = 0.0001f;

    void RenderArc(float launchSpeed, float launchAngle, int n);
    void PlaceDots();
    // m: how far a throw from `initialHeight` carries on level ground; no caller.
    static float TrajectoryDistance(float launchSpeed, float launchAngle, float gravity, float initialHeight);

    Korvane::FloatVariable* deltaTransparencyTrajectory = nullptr;
    Korvane::FloatVariable* maxTransparencyTrajectory = nullptr;
    Korvane::FloatVariable* dotRadiusTrajectory = nullptr;
};
