#pragma once
// An engine with a seeded random source, and small builders for level pieces and the die and tower templates.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/random/Random.h"
#include "engine/render/MeshFactory.h"
#include "engine/render/MeshRenderer.h"
#include "subsystems/environment/DiceTowerController.h"

class EnvironmentFixture : public ::testing::Test {
protected:
    EnvironmentFixture() { engine::Random::InitState(1234); }

    // A box renderer of `size` centred at `centre`: a piece of the level as the measuring sees it.
    engine::GameObject* AddBox(engine::Vector3 centre, engine::Vector3 size, const std::string& tag = "Untagged") {
        engine::GameObject* box = scene.CreateGameObject("box");
        box->SetTag(tag);
        box->transform()->SetPosition(centre);
        box->AddComponent<engine::MeshRenderer>()->mesh = engine::Meshes::Box(size);
        return box;
    }

    engine::Engine engine;
    engine::Scene& scene = engine.activeScene();

    // A die of edge 2 with a renderer; `dieTag` marks each die.
    std::string dieTag = "Untagged";
    engine::Prefab die{"Die", [this](engine::GameObject& root) {
                           root.SetTag(dieTag);
                           root.AddComponent<engine::MeshRenderer>()->mesh = engine::Meshes::Dice(2.0f);
                       }};
    // A tower of `towerDices` dice with a collider.
    int towerDices = 2;
    engine::Prefab tower{"DiceTower", [this](engine::GameObject& root) {
                             root.AddComponent<engine::BoxCollider>();
                             auto* controller = root.AddComponent<DiceTowerController>();
                             controller->DiceTemplate = &die;
                             controller->Dices = towerDices;
                         }};
    // A template with nothing on it, for counting and placing copies.
    engine::Prefab marker{"Marker", [](engine::GameObject&) {}};
};
