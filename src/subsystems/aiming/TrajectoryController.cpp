/*
 * Predicts where a launch will land and draws the way there. Update turns the aim into `velocity`
 * and starts RenderArc, which gets its points from CalculateLineArray. That asks MaxTimeX and
 * MaxTimeZ for the time to the hit, and each of them runs HitPosition, which casts along the arc
 * until the time given by MaxTimeY. These steps share `velocity`, and HitPosition also leaves
 * `currentTarget` and `normal` behind, so RenderArc must read the normal after the points are
 * made. Start must have set `g` before any of this.
 */
#include "subsystems/aiming/TrajectoryController.h"

#include <algorithm>
#include <cmath>

#include <glm/gtx/quaternion.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/PhysicsWorld.h"

void TrajectoryController::StartTrajectory() { allowUpdateTrajectory = true; }

void TrajectoryController::FinishTrajectory() {
    allowUpdateTrajectory = false;
    if (engine::LineRenderer* l = line.Get()) l->SetPositionCount(0);
    currentTarget = engine::Ref<engine::GameObject>{};
}

void TrajectoryController::SetVelocity(float x, float y, float z) { velocity = engine::Vector3{x, y, z}; }

void TrajectoryController::Start() {
    // Kept positive because the arc formulas put in the downward sign themselves.
    g = std::abs(engine::PhysicsWorld::Of(*scene()).gravity().y);
    points_.reserve(static_cast<size_t>(std::max(resolution, 0)) + 1);
}

void TrajectoryController::Update() {
    engine::LineRenderer* l = line.Get();
    if (!l || !body) return;
    if (!isGamePlayStarted || !isGamePlayStarted->Value()) {
        l->SetPositionCount(0);
        return;
    }
    if (!allowUpdateTrajectory) return;
    const engine::Vector3 f = glm::normalize(l->transform()->forward());
    const engine::Vector3 r = l->transform()->right();
    const engine::Vector3 a = initialVelocity.Value();
    // Aim z goes along the facing, aim x along the line's right, and aim y straight up. With a
    // forward of (1, 0, 0), an aim of (0, 5, 5) becomes (5, 5, 0).
    velocity = engine::Vector3{f.x * a.z + r.x * a.x, a.y + r.y * a.x, f.z * a.z + r.z * a.x};
    StartCoroutine(RenderArc());
}

engine::Routine TrajectoryController::RenderArc() {
    const std::vector<engine::Vector3>& arc = CalculateLineArray();
    if (engine::LineRenderer* l = line.Get()) l->SetPositions(arc.data(), static_cast<int>(arc.size()));
    // Without an arc the marker stays where it was last put.
    if (engine::Transform* marker = sign.Get(); marker && !arc.empty()) {
        marker->SetPosition(arc.back());
        if (glm::length(normal) > 0) marker->SetRotation(glm::rotation(engine::Vec3::up, glm::normalize(normal)));
    }
    co_await engine::WaitForNextFrame{};
}

engine::Vector3 TrajectoryController::CalculateLinePoint(float t) const {
    return body->position() + velocity.Value() * t + engine::Vector3{0, -0.5f * g * t * t, 0};
}

float TrajectoryController::MaxTimeY() const {
    const engine::Vector3 v = velocity.Value();
    // The later of the two times at which the arc crosses `yLimit`. Starting 10 m above it with
    // v.y = 5 and g = 10 gives (5 + 15) / 10 = 2 s. If the limit is out of reach the root is NaN,
    // which HitPosition checks for.
    return (v.y + std::sqrt(v.y * v.y + 2 * g * (body->position().y - yLimit))) / g;
}

engine::Vector3 TrajectoryController::HitPosition() {
    const float T = MaxTimeY();
    // An arc that never comes down to the limit has no end to cast towards.
    if (!std::isfinite(T) || linecastResolution < 1) {
        currentTarget = engine::Ref<engine::GameObject>{};
        // A T that is not finite carries into this point and the times derived from it, and so
        // makes CalculateLineArray return no points.
        return CalculateLinePoint(T);
    }
    // For T = 1.5 s and 30 segments each cast spans 0.05 s, and the extra one ends at 1.55 s.
    const float dt = T / static_cast<float>(linecastResolution);
    engine::PhysicsWorld& world = engine::PhysicsWorld::Of(*scene());
    engine::RaycastHit hit;
    // One segment more than the resolution: the last one reaches past T.
    for (int i = 0; i <= linecastResolution; ++i) {
        const engine::Vector3 from = CalculateLinePoint(dt * static_cast<float>(i));
        const engine::Vector3 to = CalculateLinePoint(dt * static_cast<float>(i + 1));
        if (world.Linecast(from, to, hit, canHit)) {
            currentTarget = engine::Ref<engine::GameObject>{hit.gameObject()};
            normal = hit.normal;
            return hit.point;
        }
        currentTarget = engine::Ref<engine::GameObject>{};
    }
    return CalculateLinePoint(T);
}

float TrajectoryController::MaxTimeX() {
    engine::Vector3 v = velocity.Value();
    if (v.x > -kAlmostZero && v.x < kAlmostZero) {
        // Keeps the division below away from zero. The nudged value is stored before HitPosition
        // runs, so the cast arc and the divisor use the same x speed.
        v.x = kAlmostZero;
        velocity = v;
    }
    return (HitPosition().x - body->position().x) / velocity.Value().x;
}

float TrajectoryController::MaxTimeZ() {
    engine::Vector3 v = velocity.Value();
    if (v.z > -kAlmostZero && v.z < kAlmostZero) {
        v.z = kAlmostZero;
        velocity = v;
    }
    return (HitPosition().z - body->position().z) / velocity.Value().z;
}

const std::vector<engine::Vector3>& TrajectoryController::CalculateLineArray() {
    points_.clear();
    if (resolution < 1) return points_;
    const float n = static_cast<float>(resolution);
    const float byX = MaxTimeX() / n;
    const float byZ = MaxTimeZ() / n;
    // Horizontal speed is constant, so distance over speed is the time of the hit on either axis.
    // A hit at 0.9 s with 30 segments gives steps of 0.03 s, and the last point falls on the hit
    // time.
    const float dt = byX < byZ ? byX : byZ;
    if (!std::isfinite(dt)) return points_;  // no usable arc
    for (int i = 0; i <= resolution; ++i) points_.push_back(CalculateLinePoint(dt * static_cast<float>(i)));
    return points_;
}
