#pragma once
// Dresses the ground around a level: measures the level's area (see LevelBounds.h), widens it by Margin and
// scatters Density towers per square unit over it, uniformly, each building its dice at once, never more than
// MaxTowers.
#include "common/gizmos/GizmoDrawer.h"
#include "engine/core/Component.h"
#include "engine/core/Prefab.h"
#include "engine/render/Bounds.h"

class BackgroundSpawner : public engine::Component, public GizmoDrawer {
public:
    const engine::Prefab* DiceTowerTemplate = nullptr;  // carries a DiceTowerController
    float Margin = 0;   // world units added on each side of the area, in x and z
    float Density = 0;  // towers per square world unit of the area's x-z size
    float Height = 0;   // world units from the area's centre up to the towers
    // Whatever the area, no more towers than this: a frame must never build an unbounded number of objects.
    int MaxTowers = 1000;

    // Replaces the children (destroyed at the end of the frame) by a new scatter of towers.
    void Spawn();

    // The area of the last Spawn.
    const engine::Bounds& bounds() const { return _bounds; }

    void OnDrawGizmos() override;

private:
    engine::Bounds _bounds{engine::Vector3(0, 0, 0), engine::Vector3(0, 0, 0)};
};
