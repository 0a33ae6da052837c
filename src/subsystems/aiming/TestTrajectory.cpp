#include "subsystems/aiming/TestTrajectory.h"

#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/physics/PhysicsWorld.h"

void TestTrajectory::StartTrajectory() {
    if (lineRenderer) {
        lineRenderer->SetPositionCount(kStartPoints);
        for (int i = 0; i < kStartPoints; ++i) lineRenderer->SetPosition(i, {0, 0, 0});
    }
    allowUpdateTrajectory = true;
}

void TestTrajectory::FinishTrajectory() {
    allowUpdateTrajectory = false;
    hasHit_ = false;
    if (lineRenderer) lineRenderer->SetPositionCount(0);
    currentTargetObject = engine::Ref<engine::GameObject>{};
}

void TestTrajectory::FixedUpdate() {
    if (!lineRenderer) return;
    engine::LineRenderer& line = *lineRenderer;
    hasHit_ = false;
    if (!isGamePlayStarted || !isGamePlayStarted->Value()) {
        line.SetPositionCount(0);
        return;
    }
    if (!allowUpdateTrajectory) return;

    // Only the forward's x and z are used, as they are after normalising the whole vector: a tilted launch point
    // gives a shorter horizontal velocity, never a vertical one.
    const engine::Vector3 f = glm::normalize(line.transform()->forward());
    const engine::Vector3 a = aiInput.Value();
    initialVelocity = engine::Vector3{f.x * a.z, a.y, f.z * a.z};

    engine::PhysicsWorld& world = engine::PhysicsWorld::Of(*line.scene());
    const engine::Vector3 g = world.gravity();
    line.SetPositionCount(amount);
    if (amount < 1) return;

    const engine::Vector3 u = initialVelocity.Value();
    // Back at the launch height; a world without downward gravity has no arc to probe.
    const float T = g.y < 0 ? 2.0f * (-u.y / g.y) : 0.0f;
    const engine::Vector3 origin = line.transform()->position();
    arc_.resize(static_cast<size_t>(amount));
    for (int i = 0; i < amount; ++i) {
        const float t = T * static_cast<float>(i) / static_cast<float>(amount);
        arc_[static_cast<size_t>(i)] = origin + u * t + t * t * g * 0.5f;
    }
    // (An editor would draw each chord as a green diagnostic ray; there is no editor.)
    engine::RaycastHit hit;
    const int hitAt = world.LinecastPath(arc_, hit, layer);
    const int drawn = hitAt > 0 ? hitAt : amount;
    for (int i = 0; i < drawn; ++i) line.SetPosition(i, arc_[static_cast<size_t>(i)]);
    if (hitAt == 0) {
        currentTargetObject = engine::Ref<engine::GameObject>{};
        return;
    }
    engine::Log::Info("hit");
    line.SetPosition(hitAt, hit.point);
    line.SetPositionCount(hitAt + 1);
    hasHit_ = true;
    hitPoint_ = hit.point;
    hitNormal_ = hit.normal;
    currentTargetObject = engine::Ref<engine::GameObject>{hit.gameObject()};
}
