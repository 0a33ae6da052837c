/*
 * Computes a ballistic arc from speed and angle and redraws it every frame while the line is
 * enabled and the arc is marked visible. Start has to find the line first, since Update does
 * nothing without it. RenderArc fills the line's points, and PlaceDots then reads them back from
 * the line to position the dots, so the two must run in that order.
 */
#include "subsystems/aiming/Trajectory.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Renderer.h"

void Trajectory::HideTrajectory() {
    if (engine::LineRenderer* l = lineRenderer.Get()) l->SetEnabled(false);
}

void Trajectory::ShowTrajectory() {
    if (engine::LineRenderer* l = lineRenderer.Get()) l->SetEnabled(isTrajectoryVisible);
}

engine::Vector3 Trajectory::GetLaunchVelocity() const {
    const float a = angle * kDegreesToRadians;
    return engine::Vector3{0, std::sin(a), std::cos(a)} * speed;
}

// The angle is in radians here, unlike the `angle` field, and gravity is a positive magnitude.
float Trajectory::TrajectoryDistance(float launchSpeed, float launchAngle, float gravity, float initialHeight) {
    const float vy = std::sin(launchAngle) * launchSpeed;
    return std::cos(launchAngle) * launchSpeed / gravity * (vy + std::sqrt(2 * gravity * initialHeight + vy * vy));
}

void Trajectory::Start() {
    lineRenderer = GetComponent<engine::LineRenderer>();
    position.resize(static_cast<size_t>(std::max(resolution, 0)) + 1);
}

void Trajectory::Update() {
    engine::LineRenderer* l = lineRenderer.Get();
    if (!l) return;
    if (isTrajectoryVisible && l->enabled()) {
        RenderArc(speed, angle, resolution);
    } else if (!l->enabled() && isTrajectoryVisible) {
        // Reached when the line is disabled while the flag stays on, as after HideTrajectory. The
        // dots are objects of their own, so disabling the line does not hide them.
        for (const engine::Ref<engine::GameObject>& dot : dotsGO)
            if (engine::GameObject* go = dot.Get()) go->SetActive(false);
    }
}

void Trajectory::RenderArc(float launchSpeed, float launchAngle, int n) {
    const float a = launchAngle * kDegreesToRadians;
    const float g = -engine::PhysicsWorld::Of(*scene()).gravity().y;
    const float vy = std::sin(a) * launchSpeed;
    // Launch and landing share one height, so the root is just |vy|, and a downward angle gives a
    // range of 0. At 10 m/s, 30 degrees and g = 9.81, vy is 5 and the range about 8.83 m.
    const float range = std::cos(a) * launchSpeed / g * (vy + std::sqrt(vy * vy));
    // No segments, no gravity or no speed (a NaN range) leave nothing to spread the points over.
    const bool flat = n < 1 || !(std::abs(range) >= kNoRange);
    const float horizontalSpeed = launchSpeed * std::cos(a);
    engine::LineRenderer& l = *lineRenderer;
    l.SetPositionCount(n + 1);
    for (int i = 0; i <= n; ++i) {
        const float z = flat ? 0 : range * static_cast<float>(i) / static_cast<float>(n);
        // Height as a function of z, with time eliminated through z = horizontalSpeed * t. In the
        // example above, the middle point at z = 4.41 comes out about 1.27 m high, the top of the
        // arc.
        const float y = flat ? 0 : z * std::tan(a) - g * z * z / (2 * horizontalSpeed * horizontalSpeed);
        l.SetPosition(i, {0, y, z});
    }
    PlaceDots();
}

void Trajectory::PlaceDots() {
    if (!deltaTransparencyTrajectory || !maxTransparencyTrajectory || !dotRadiusTrajectory) return;
    const engine::LineRenderer& l = *lineRenderer;
    const double d = deltaTransparencyTrajectory->Value();
    const double floor = maxTransparencyTrajectory->Value();
    const float radius = dotRadiusTrajectory->Value();
    engine::Transform* parent = transform()->parent();
    // In double, so that the first dot comes out exactly opaque whatever the step.
    double o = 1 + d;
    for (int i = 0; i < l.positionCount(); ++i) {
        // The step is taken before use, which is why o starts one step above 1. A step of 0.25
        // with a floor of 0.4 gives 1, 0.75, 0.5, 0.4, 0.4.
        o -= d;
        if (o < floor) o = floor;
        const size_t slot = static_cast<size_t>(i);
        // Slots are visited in order, so adding one dot is enough to make the slot exist. Later
        // frames reuse it.
        if (dotsGO.size() <= slot) dotsGO.emplace_back(scene()->Instantiate(dotTemplate, parent));
        engine::GameObject* dot = dotsGO[slot].Get();
        if (!dot) continue;
        dot->transform()->SetParent(parent);
        dot->transform()->SetLocalPosition(l.GetPosition(i));
        dot->transform()->SetLocalScale(engine::Vector3(radius));
        if (engine::Renderer* r = dot->GetComponent<engine::Renderer>(); r && r->material())
            r->material()->SetColorMain(r->material()->color().WithAlpha(static_cast<float>(o)));
        // Brings back dots that Update switched off while the line was disabled.
        dot->SetActive(true);
    }
}
