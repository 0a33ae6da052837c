/*
 * Spawn measures the level, drops the old children, turns area and density into a count and
 * instantiates that many towers under the spawner at random points. The measured area stays in
 * _bounds, which OnDrawGizmos reads, so the box drawn is that of the last Spawn.
 */
#include "subsystems/environment/BackgroundSpawner.h"

#include <algorithm>
#include <cmath>

#include "common/gizmos/Gizmos.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "engine/random/Random.h"
#include "subsystems/environment/DiceTowerController.h"
#include "subsystems/environment/LevelBounds.h"

void BackgroundSpawner::Spawn() {
    _bounds = environment::MeasureLevelBounds(Margin);

    engine::Transform* spawner = transform();
    for (int i = spawner->childCount() - 1; i >= 0; --i) engine::Destroy(spawner->GetChild(i)->gameObject());

    const engine::Vector3 size = _bounds.size();
    // Nearest integer, a half to the even neighbour (the default rounding mode).
    const float wanted = std::nearbyint(Density * size.x * size.z);
    // A density of 0.01 over 100 x 50 units gives 50. The 1e9 cap keeps the cast within int, and a
    // negative or NaN product fails the test and gives 0.
    int count = wanted > 0 ? static_cast<int>(std::min(wanted, 1e9f)) : 0;
    if (count > MaxTowers) {
        engine::Log::Warning("BackgroundSpawner on '{}': the area asks for {} towers; building {}, the most allowed",
                             gameObject()->name, count, MaxTowers);
        // A negative MaxTowers counts as none.
        count = std::max(MaxTowers, 0);
    }
    if (count > 0 && DiceTowerTemplate == nullptr) {
        engine::Log::Error("BackgroundSpawner on '{}': DiceTowerTemplate is not set; no towers spawned",
                           gameObject()->name);
        return;
    }
    const engine::Vector3 centre = _bounds.center;
    const engine::Vector3 extent = _bounds.extents;
    for (int i = 0; i < count; ++i) {
        // Drawing x before z fixes the layout that a given seed produces.
        const float x = engine::Random::Range(extent.x, -extent.x);
        const float z = engine::Random::Range(extent.z, -extent.z);
        const engine::Vector3 position(centre.x + x, centre.y + Height, centre.z + z);
        engine::GameObject* tower = engine::Instantiate(*DiceTowerTemplate, position, engine::kIdentityRotation, spawner);
        // Builds the dice now instead of waiting for the tower's Start, which calls Place again
        // and so replaces them with a new draw.
        if (auto* controller = tower->GetComponent<DiceTowerController>()) controller->Place();
    }
}

void BackgroundSpawner::OnDrawGizmos() {
    // The debug overlay draws boxes only: the area as a red box.
    Korvane::Gizmos::DrawSolidBox(engine::Matrix4(1.0f), _bounds.center, _bounds.size(), engine::Color{1, 0, 0, 1});
}
