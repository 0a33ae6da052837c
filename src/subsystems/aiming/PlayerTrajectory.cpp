/*
 * Solves a ballistic arc each frame and draws it as a polyline, or passes the throw to a
 * Projection. Update refreshes h before anything else, because CalculateLaunchData, and DrawPath
 * through it, work from that stored apex.
 */
#include "subsystems/aiming/PlayerTrajectory.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "subsystems/aiming/Projection.h"

namespace {
bool Finite(engine::Vector3 p) { return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z); }
}  // namespace

void PlayerTrajectory::Update() {
    if (!startPoint || !target) return;
    h = height + (target->position().y - startPoint->position().y);
    if (engine::Input::GetKeyDown(engine::KeyCode::Space)) Launch();
    if (!useProjectile)
        DrawPath();
    else if (Projection* projection = _projection.Get())
        projection->SimulateTrajectory(ball, startPoint->position(), startPoint->forward() * Power());
}

// Needs startPoint and target to be set, which Update checks, and h to be up to date.
PlayerTrajectory::LaunchData PlayerTrajectory::CalculateLaunchData() const {
    const engine::Vector3 from = startPoint->position();
    const engine::Vector3 to = target->position();
    const float dy = to.y - from.y;
    const float dx = to.x - from.x;
    const float dz = to.z - from.z;
    const float gy = engine::PhysicsWorld::Of(*scene()).gravity().y;
    // Time up to the apex plus time down to the target. With h = 5, dy = 3 and gravity -9.81 that
    // is 1.01 + 0.64 = 1.65 s, and vy below is 9.9. The second root is of a negative number when
    // the target lies above the apex.
    const float T = std::sqrt(-2 * h / gy) + std::sqrt(2 * (dy - h) / gy);
    const float vy = std::sqrt(-2 * gy * h);
    const LaunchData data{{dx / T, vy, dz / T}, T};
    if (std::isnan(data.initialVelocity.x)) engine::Log::Info("Null");
    return data;
}

void PlayerTrajectory::DrawPath() {
    engine::LineRenderer* l = line.Get();
    if (!l) return;
    const LaunchData data = CalculateLaunchData();
    const engine::Vector3 origin = startPoint->position();
    const float gy = engine::PhysicsWorld::Of(*scene()).gravity().y;
    engine::PhysicsWorld& world = engine::PhysicsWorld::Of(*scene());
    // The start is set first, so a path that breaks off at once still has one point.
    l->SetPositionCount(1);
    l->SetPosition(0, origin);
    engine::Vector3 previous = origin;
    engine::RaycastHit hit;
    for (int k = 1; k < kMaxPathPoints; ++k) {
        // Point 0 is the start, so with a resolution of 30 the point k = 29 falls at timeToTarget.
        // Later points carry on past the target until a hit or the height limit ends the path. A
        // resolution of 0 gives no finite point and ends it at once.
        const float t = data.timeToTarget * static_cast<float>(k + 1) / static_cast<float>(resolution);
        engine::Vector3 p = origin + data.initialVelocity * t + engine::Vector3{0, 0.5f * gy * t * t, 0};
        if (!Finite(p)) break;
        // (An editor would draw each ray as a yellow diagnostic line; there is no editor.)
        const engine::Vector3 chord = p - previous;
        // The ray is only as long as the chord, so a hit lies between the two points and becomes
        // the path's last one.
        const bool hits = world.Raycast(previous, chord, hit, glm::length(chord), layerMask);
        if (hits) p = hit.point;
        l->SetPositionCount(k + 1);
        l->SetPosition(k, p);
        if (hits || p.y < -1) break;
        previous = p;
    }
}

void PlayerTrajectory::Launch() {
    if (!startPoint) return;
    engine::GameObject* thrown =
        scene()->Instantiate(ball, startPoint->position(), engine::kIdentityRotation);
    // As an impulse, the resulting speed is the power divided by the ball's mass.
    if (auto* body = thrown->GetComponent<engine::Rigidbody>())
        body->AddForce(startPoint->forward() * Power(), engine::ForceMode::Impulse);
}
