#pragma once
// A second trajectory probe, with the role of TestTrajectory (aim vector in, world launch velocity and hit object
// out): every frame while its racer charges it turns the aim vector into the world velocity along the line's
// facing, finds the first hit by line casts along the arc down to the height `yLimit`, draws the arc up to where it
// first reaches the hit along x or z, and puts the landing marker `sign` there, turned to the hit surface.
//
// The drawing runs in a routine started every frame (RenderArc): its first step draws, then it waits one frame.
// An arc that never comes down to `yLimit` (it starts below the limit without the speed to climb to it), a world
// without downward gravity and a resolution below 1 leave no arc to draw: the polyline is emptied instead, and
// nothing is cast along an arc without an end. With a line-cast resolution below 1 nothing is cast either: the arc
// runs down to the limit and hits nothing.
#include <cstdint>
#include <vector>

#include "common/channels/SharedVariable.h"
#include "common/channels/ValueRef.h"
#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "engine/physics/LayerMask.h"
#include "engine/render/LineRenderer.h"

class TrajectoryController : public engine::Component {
public:
    engine::Ref<engine::LineRenderer> line;  // the drawn arc, in world points; its transform gives the facing
    int32_t resolution = 30;                 // segments of the drawn arc
    Korvane::Vector3ValueRef velocity;       // out: m/s, the world launch velocity
    Korvane::Vector3ValueRef initialVelocity;  // in: the aim vector
    Korvane::ObjectValueRef currentTarget;     // out: what the arc hits first, or empty
    float yLimit = 0;                          // m: world height at which an arc that hits nothing is cut
    float g = 0;                               // m/s^2: |y| of the physics gravity, taken before the first frame
    int32_t linecastResolution = 30;           // line-cast segments used to find the hit
    engine::LayerMask canHit;
    bool allowUpdateTrajectory = false;
    Korvane::BoolVariable* isGamePlayStarted = nullptr;
    engine::Ref<engine::Transform> sign;  // landing marker at the end of the arc
    engine::Vector3 normal{0, 1, 0};      // surface normal of the last hit
    engine::Ref<engine::Transform> body;  // launch point of the arc

    void StartTrajectory();
    void FinishTrajectory();
    // Public for scene data; nothing in the game calls it.
    void SetVelocity(float x, float y, float z);

    void Start() override;
    void Update() override;

    // The steps of the arc, public so that their numbers can be checked on their own.
    engine::Vector3 CalculateLinePoint(float t) const;
    float MaxTimeY() const;
    engine::Vector3 HitPosition();
    float MaxTimeX();
    float MaxTimeZ();
    // The drawn points (resolution + 1 of them), or none when there is no usable arc.
    const std::vector<engine::Vector3>& CalculateLineArray();

private:
    static constexpr float kAlmostZero = 0.0001f;

    engine::Routine RenderArc();
    static bool IsValueAlmostZero(float value) { return value > -kAlmostZero && value < kAlmostZero; }
    static float SetValueToAlmostZero() { return kAlmostZero; }

    std::vector<engine::Vector3> points_;  // the drawn arc; keeps its room between frames
};
