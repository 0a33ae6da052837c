#pragma once
// A racer's trajectory probe. While its racer charges, every physics step it turns the aim vector into the world
// launch velocity along the racer's facing, samples the ballistic arc, casts a ray along each chord against
// `layer` (the whole arc in one path cast), draws the arc up to the first hit and publishes the object the arc would
// hit.
//
// Only the part of the arc above the launch height is probed (samples up to, not including, the return to that
// height): scene data puts the launch point a little below the racer's feet so that the surfaces it can land on
// lie above it.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "common/channels/SharedVariable.h"
#include "common/channels/ValueRef.h"
#include "engine/core/Component.h"
#include "engine/physics/LayerMask.h"
#include "engine/render/LineRenderer.h"

class TestTrajectory : public engine::Component {
public:
    static constexpr int kStartPoints = 100;  // points a fresh charge's polyline holds until the first step

    Korvane::Vector3ValueRef initialVelocity;  // out: m/s, the world launch velocity
    Korvane::Vector3ValueRef aiInput;          // in: the aim vector (0, p, p); y and z are read
    Korvane::ObjectValueRef currentTargetObject;  // out: what the arc hits first, or empty
    // Its transform is the launch point and its forward the racer's facing; its points are world positions.
    engine::Ref<engine::LineRenderer> lineRenderer;
    engine::LayerMask layer;
    Korvane::BoolVariable* isGamePlayStarted = nullptr;
    int32_t amount = 30;  // time samples of the arc (points of the polyline)

    void StartTrajectory();
    void FinishTrajectory();
    void Start() override { arc_.reserve(static_cast<size_t>(std::max(amount, 0))); }
    void FixedUpdate() override;

    bool running() const { return allowUpdateTrajectory; }
    // Where the drawn arc last met a surface and that surface's normal, for the look of the landing spot; no hit
    // while the arc ends in the air or is not drawn.
    bool hasHit() const { return hasHit_; }
    engine::Vector3 hitPoint() const { return hitPoint_; }
    engine::Vector3 hitNormal() const { return hitNormal_; }

private:
    bool allowUpdateTrajectory = false;
    bool hasHit_ = false;
    engine::Vector3 hitPoint_{0, 0, 0};
    engine::Vector3 hitNormal_{0, 1, 0};
    std::vector<engine::Vector3> arc_;  // this step's samples; keeps its room between steps
};
