#pragma once
// Fits ambient particle systems to the level's area (see LevelBounds.h) widened by Margin: a rectangle-shaped
// system's rectangle takes the area's size and centre, and its first burst is scaled with the area so that the
// particles per square unit stay the same. Every listed system is then played.
#include <vector>

#include "common/gizmos/GizmoDrawer.h"
#include "engine/core/Component.h"
#include "engine/render/Bounds.h"

namespace engine {
class ParticleSystem;
}

class EnvironmentParticleAdapter : public engine::Component, public GizmoDrawer {
public:
    float Margin = 10;  // world units added on each side of the area, in x and z
    std::vector<engine::Ref<engine::ParticleSystem>> Particles;

    void Resize();

    // The area of the last Resize.
    const engine::Bounds& bounds() const { return _bounds; }

    void OnDrawGizmosSelected() override;

private:
    engine::Bounds _bounds{engine::Vector3(0, 0, 0), engine::Vector3(0, 0, 0)};
};
