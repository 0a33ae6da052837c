/*
 * Merges the renderers' bounds into one box; as it starts at the origin, a level lying to one side
 * still yields an area reaching back there.
 */
#include "subsystems/environment/LevelBounds.h"

#include "engine/core/GameObject.h"
#include "engine/render/Renderer.h"

namespace environment {

engine::Bounds MeasureLevelBounds(float margin) {
    engine::Bounds area(engine::Vector3(0, 0, 0), engine::Vector3(0, 0, 0));
    for (const engine::Renderer* renderer : engine::Renderer::enabledRenderers()) {
        if (renderer->CompareTag(kIgnoreBoundsTag)) continue;
        area.Encapsulate(renderer->bounds());
    }
    engine::Vector3 size = area.size();
    // Doubled for the two sides: width 20 with margin 10 becomes 40.
    size.x += 2.0f * margin;
    size.z += 2.0f * margin;
    return engine::Bounds(area.center, size);
}

}  // namespace environment
