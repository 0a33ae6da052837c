#pragma once
// Builds the showcase's objects in a scene (no window needed, so tests and benchmarks can build it too).
#include "engine/core/Scene.h"

namespace showcase {

struct SceneCounts {
    int tiles = 14;
    int racers = 4;
    int partsPerRacer = 8;
    int trajectoryPoints = 30;
    int particles = 120;
};

// Returns the main camera's object.
engine::GameObject* BuildShowcaseScene(engine::Scene& scene, const SceneCounts& counts = {});

}  // namespace showcase
