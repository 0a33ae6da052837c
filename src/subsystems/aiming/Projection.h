#pragma once
// Predicts a launch by simulating it: a ghost ball thrown in a separate physics scene ("Simulation") that holds
// copies of the obstacles under `_obstaclesParent`, stepped by hand one physics step at a time, its positions drawn
// as the polyline. The simulation scene is never stepped by the frame loop and draws nothing: the copies' renderers
// are off and the ghost is gone again before the call returns.
//
// Copies with a rigid body follow their source's position and rotation every frame; the others are static, as
// their sources are. The scene goes with this component.
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Prefab.h"
#include "engine/core/Transform.h"
#include "engine/render/LineRenderer.h"

namespace engine {
class PhysicsWorld;
class Scene;
}  // namespace engine

class Projection : public engine::Component {
public:
    using SpawnedObjects = std::vector<std::pair<engine::Ref<engine::Transform>, engine::Ref<engine::Transform>>>;

    engine::Ref<engine::LineRenderer> _line;  // world points
    int32_t _maxPhysicsFrameIterations = 100;  // physics steps simulated (points of the polyline)
    engine::Ref<engine::Transform> _obstaclesParent;  // its children are mirrored

    // Throws a ghost of `ballTemplate` from `position` with the impulse `velocity` (N*s) and draws where it goes.
    void SimulateTrajectory(const engine::Prefab& ballTemplate, engine::Vector3 position, engine::Vector3 velocity);

    void Start() override { CreatePhysicsScene(); }
    void Update() override;
    void OnDestroy() override;

    engine::Scene* simulationScene() const { return _simulationScene; }
    engine::PhysicsWorld* physicsScene() const { return _physicsScene; }
    // Each mirrored source with its copy, in the children's order.
    const SpawnedObjects& spawnedObjects() const { return _spawnedObjects; }

private:
    void CreatePhysicsScene();

    engine::Scene* _simulationScene = nullptr;
    engine::PhysicsWorld* _physicsScene = nullptr;
    SpawnedObjects _spawnedObjects;
};
