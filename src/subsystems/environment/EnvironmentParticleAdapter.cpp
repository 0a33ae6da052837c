/*
 * Resize measures the level, then fits each rectangle-shaped system's burst and rectangle before
 * playing it. Systems of other shapes are played unchanged, and references with no system behind
 * them are skipped. The density comes from the rectangle the system has at that moment, so the
 * count must be worked out before the rectangle is overwritten.
 */
#include "subsystems/environment/EnvironmentParticleAdapter.h"

#include "common/gizmos/Gizmos.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "engine/render/ParticleSystem.h"
#include "subsystems/environment/LevelBounds.h"

void EnvironmentParticleAdapter::Resize() {
    _bounds = environment::MeasureLevelBounds(Margin);
    const engine::Vector3 size = _bounds.size();
    const engine::Vector3 centre = _bounds.center;
    const engine::Vector3 p = transform()->position();

    for (const engine::Ref<engine::ParticleSystem>& ref : Particles) {
        engine::ParticleSystem* system = ref.Get();
        if (system == nullptr) continue;
        if (system->shape.shapeType == engine::ParticleShapeType::Rectangle) {
            const engine::Vector3 scale = system->shape.scale;
            // The density is taken from the old rectangle; with no burst or no area it is unknown, so the count
            // stays as it is and only the rectangle is fitted.
            if (system->emission.burstCount() == 0) {
                engine::Log::Warning("EnvironmentParticleAdapter: particle system '{}' has no burst 0; its count "
                                     "is left as it is", system->gameObject()->name);
            } else if (scale.x == 0 || scale.y == 0) {
                engine::Log::Warning("EnvironmentParticleAdapter: particle system '{}' has a rectangle of zero "
                                     "size ({} x {}); its count is left as it is",
                                     system->gameObject()->name, scale.x, scale.y);
            } else {
                const float c = system->emission.GetBurst(0).count;
                // Old particles per square unit times the new area: 50 on a 10 x 10 rectangle is
                // 0.5 per unit, so a 40 x 20 area gets 400.
                const float n = c / (scale.x * scale.y) * (size.x * size.z);
                engine::ParticleBurst burst;
                burst.time = 0;
                burst.count = n;
                // Burst 0 is replaced by a new one at time 0, not edited in place.
                system->emission.SetBurst(0, burst);
            }
            // The rectangle's second side is its y, so the area's z size goes there.
            system->shape.scale = engine::Vector3(size.x, size.z, 1);
            // The offset is taken from this adapter's position: an area centred at x 12 with the
            // adapter at x 2 gives 10.
            system->shape.position = engine::Vector3(centre.x - p.x, 0, centre.z - p.z);
        }
        system->Play();
    }
}

void EnvironmentParticleAdapter::OnDrawGizmosSelected() {
    // The debug overlay draws boxes only: the area as a red box.
    Korvane::Gizmos::DrawSolidBox(engine::Matrix4(1.0f), _bounds.center, _bounds.size(), engine::Color{1, 0, 0, 1});
}
