#pragma once
// Computes the launch velocity that carries a ball from `startPoint` to `target` over an apex `height` above the
// target, and draws that path from the start until it meets something on `layerMask` or falls below y = -1; or,
// with `useProjectile`, lets a Projection simulate a throw along the start point's facing instead. The space key
// throws a test ball along the facing with the impulse `power`.
//
// A target above the apex (a negative height) has no such path: the time is not a number, "Null" is logged and the
// path stops after its first point. So does a path whose points stop being finite numbers, and one that never comes
// down (no downward gravity) is cut after kMaxPathPoints points.
#include <cstdint>

#include "common/channels/SharedVariable.h"
#include "engine/core/Component.h"
#include "engine/core/Prefab.h"
#include "engine/core/Transform.h"
#include "engine/physics/LayerMask.h"
#include "engine/render/LineRenderer.h"

class Projection;

class PlayerTrajectory : public engine::Component {
public:
    struct LaunchData {
        engine::Vector3 initialVelocity{0, 0, 0};  // m/s
        float timeToTarget = 0;                    // s
    };

    static constexpr int kMaxPathPoints = 4096;

    engine::Prefab ball;   // the test ball, also the ghost the projection throws; a rigid body on its root
    engine::Prefab ball1;  // not used
    engine::Ref<engine::Transform> startPoint;  // launch point and facing
    engine::Ref<engine::Transform> target;      // the point to reach
    Korvane::FloatVariable* power = nullptr;    // N*s: impulse of the test launch
    engine::Ref<engine::LineRenderer> line;     // world points
    float height = 0;                           // m: apex above the target
    int32_t resolution = 30;                    // the path's points up to the target
    int32_t resolution2 = 30;                   // not used
    engine::Ref<Projection> _projection;
    bool useProjectile = false;  // draw with the projection instead of the computed path
    engine::LayerMask layerMask;  // what the path's rays can hit

    LaunchData CalculateLaunchData() const;
    void DrawPath();
    void Launch();

    void Update() override;

    float apexAboveStart() const { return h; }

private:
    float Power() const { return power ? power->Value() : 0; }

    float h = 0;  // m: the apex above the start point
};
