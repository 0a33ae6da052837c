/*
 * Builds a mirror scene at Start, keeps its moving obstacles aligned in Update and throws a ghost
 * through it on each SimulateTrajectory call. _spawnedObjects links sources to copies, and a null
 * _physicsScene means that there is no scene to simulate in.
 */
#include "subsystems/aiming/Projection.h"

#include <vector>

#include "engine/core/Engine.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Renderer.h"
#include "engine/time/Time.h"
#include "subsystems/aiming/PhysicalCopy.h"

namespace {
void SwitchOffRenderers(engine::GameObject& copy) {
    std::vector<engine::Renderer*> renderers;
    // Inactive children are included, so that none of them would draw if switched on later.
    copy.GetComponentsInChildren(renderers, /*includeInactive=*/true);
    for (engine::Renderer* r : renderers) r->SetEnabled(false);
}
}  // namespace

void Projection::CreatePhysicsScene() {
    _simulationScene = &engine::Engine::Get().CreateScene("Simulation", /*autoSimulation=*/false);
    // The same gravity and materials as the world it predicts.
    _physicsScene = _simulationScene->AddSystem<engine::PhysicsWorld>(engine::PhysicsWorld::Of(*scene()).settings());
    engine::Transform* parent = _obstaclesParent.Get();
    if (!parent) return;
    _spawnedObjects.reserve(static_cast<size_t>(parent->childCount()));
    for (engine::Transform* obstacle : parent->children()) {
        // Copied without a parent, so each obstacle becomes a root at its world pose and the
        // obstacles' parent itself needs no copy.
        engine::GameObject* copy = CopyPhysicalForm(*obstacle->gameObject(), *_simulationScene);
        SwitchOffRenderers(*copy);
        // Only these copies are paired for Update; the others keep the pose they were created
        // with.
        if (copy->GetComponent<engine::Rigidbody>()) _spawnedObjects.emplace_back(obstacle, copy->transform());
    }
}

void Projection::Update() {
    for (const auto& [source, copy] : _spawnedObjects) {
        const engine::Transform* from = source.Get();
        engine::Transform* to = copy.Get();
        // Either side may have gone since the pair was made, so both references are resolved again
        // each frame.
        if (from && to) to->SetPositionAndRotation(from->position(), from->rotation());
    }
}

void Projection::OnDestroy() {
    // At shutdown the engine may be gone before this component, and then there is nothing left to
    // unload the scene from.
    if (_simulationScene && engine::Engine::Exists()) engine::Engine::Get().UnloadScene(*_simulationScene);
    _simulationScene = nullptr;
    _physicsScene = nullptr;
}

void Projection::SimulateTrajectory(const engine::Prefab& ballTemplate, engine::Vector3 position,
                                    engine::Vector3 velocity) {
    if (!_physicsScene) return;  // before the first frame
    engine::GameObject* ghost = _simulationScene->Instantiate(ballTemplate, position, engine::kIdentityRotation);
    if (auto* body = ghost->GetComponent<engine::Rigidbody>()) body->AddForce(velocity, engine::ForceMode::Impulse);
    engine::LineRenderer* line = _line.Get();
    // The point count is set before the loop because SetPosition fills points by index.
    if (line) line->SetPositionCount(_maxPhysicsFrameIterations);
    for (int i = 0; i < _maxPhysicsFrameIterations; ++i) {
        // A step moves the whole scene, not just the ghost; Update puts the paired copies back at
        // their sources' pose. The position is read after the step, so point 0 is already one step
        // into the flight. With steps of 0.02 s, 100 iterations cover 2 s.
        _physicsScene->Simulate(engine::Time::fixedDeltaTime());
        if (line) line->SetPosition(i, ghost->transform()->position());
    }
    // At once, not at the end of the frame: a second call this frame must not meet this ghost.
    _simulationScene->DestroyImmediate(ghost);
}
