/*
 * Spawn derives a count from density and scale, computes two opposite corners of the rectangle in
 * world space and draws each tower's x and z between their coordinates. It only adds, so a caller
 * wanting a new layout calls Clear first, as LevelTowerSpawner does.
 */
#include "subsystems/environment/DiceTowerSpawner.h"

#include <cmath>

#include "common/CommonUtilities.h"
#include "common/gizmos/Gizmos.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "engine/random/Random.h"

void DiceTowerSpawner::Spawn() {
    engine::Transform* spawner = transform();
    const engine::Vector3 s = spawner->lossyScale();
    // With the default Density 0.1 and Width 10, a scale of 1 in x and 2.5 in z gives 2.5, rounded
    // down to 2 towers.
    const int count = static_cast<int>(std::floor(Density * (Width * (s.x * s.z))));
    const engine::Vector3 position = spawner->position();
    const engine::Quaternion rotation = spawner->rotation();
    // Unrotated, with Width 10, Length 1 and a z scale of 4, the corners lie at (-5, -2) and (5,
    // 2) in x and z from the spawner.
    const engine::Vector3 a = position + rotation * engine::Vector3(-Width * 0.5f, 0, -Length * 0.5f * s.z);
    const engine::Vector3 b = position + rotation * engine::Vector3(Width * 0.5f, 0, Length * 0.5f * s.z);
    // Comes before the template check, so a spawner that asks for no towers logs no error.
    if (count <= 0) return;
    if (DiceTowerTemplate == nullptr) {
        engine::Log::Error("DiceTowerSpawner on '{}': DiceTowerTemplate is not set; no towers spawned",
                           gameObject()->name);
        return;
    }
    for (int i = 0; i < count; ++i) {
        // x before z: the order of the draws keeps seeded runs the same.
        const float x = engine::Random::Range(a.x, b.x);
        const float z = engine::Random::Range(a.z, b.z);
        const float y = spawner->position().y;
        engine::GameObject* tower =
            engine::Instantiate(*DiceTowerTemplate, engine::Vector3(x, y, z), engine::kIdentityRotation, spawner);
        // Cancels the scale inherited from the spawner, which would otherwise stretch the tower.
        CommonUtilities::SetLossyScale(*tower->transform(), 1.0f, 1.0f, 1.0f);
    }
}

void DiceTowerSpawner::Clear() {
    engine::Transform* spawner = transform();
    // Immediate destruction shortens the child list, so counting down keeps the remaining indices
    // valid.
    for (int i = spawner->childCount() - 1; i >= 0; --i)
        engine::DestroyImmediate(spawner->GetChild(i)->gameObject());
}

void DiceTowerSpawner::OnDrawGizmos() {
    // The rectangle as a flat red box in the spawner's position and rotation (the debug overlay draws boxes only).
    const engine::Transform* spawner = transform();
    const float length = Length * spawner->lossyScale().z;
    // The matrix leaves out the scale because length already contains it; adding it would count
    // the z scale twice.
    const engine::Matrix4 place =
        glm::translate(engine::Matrix4(1.0f), spawner->position()) * glm::mat4_cast(spawner->rotation());
    Korvane::Gizmos::DrawSolidBox(place, engine::Vector3(0, 0, 0), engine::Vector3(Width, 0, length),
                                  engine::Color{1, 0, 0, 1});
}
