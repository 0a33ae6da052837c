#pragma once
// A trajectory probe on an object of its own, wired to the shared values it reads and writes, for the tests of the
// probe and of what is built on it.
#include "common/channels/SharedVariable.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/LineRenderer.h"
#include "subsystems/aiming/TestTrajectory.h"

namespace test_support {

struct ProbeRig {
    Korvane::BoolVariable isGamePlayStarted{true};
    Korvane::Vector3Variable aim;
    Korvane::Vector3Variable launch;
    Korvane::ObjectVariable hitObject;
    engine::LineRenderer* line = nullptr;
    TestTrajectory* probe = nullptr;

    ProbeRig(engine::Scene& scene, engine::LayerMask layer, const char* name) {
        engine::GameObject* go = scene.CreateGameObject(name);
        line = go->AddComponent<engine::LineRenderer>();
        probe = go->AddComponent<TestTrajectory>();
        probe->lineRenderer = line;
        probe->aiInput = &aim;
        probe->initialVelocity = &launch;
        probe->currentTargetObject = &hitObject;
        probe->layer = layer;
        probe->isGamePlayStarted = &isGamePlayStarted;
    }
};

}  // namespace test_support
