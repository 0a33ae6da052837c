#pragma once
// Small race scenes for the rules: a straight track of tiles on the track layer in the real Bullet world, racers
// as plain objects carrying the rule components, and channels that count their raises.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "common/channels/EventChannel.h"
#include "common/channels/SharedVariable.h"
#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/input/ScriptedInput.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/random/Random.h"
#include "subsystems/race/board/LevelData.h"
#include "subsystems/race/board/TileController.h"
#include "subsystems/race/board/TileManager.h"
#include "support/CountedChannel.h"
#include "support/Live.h"
#include "support/TriggerRecorder.h"

namespace rules_test {

using engine::GameObject;
using engine::Vector3;

constexpr int kTrackLayer = 8;
constexpr float kFrame = 0.02f;       // one tick: one physics step
constexpr float kTileLength = 5.0f;   // along +z; a landing spot (0.5 to 2 ahead) stays on its tile
constexpr float kTileWidth = 3.0f;    // a landing spot (at most 1 to a side) stays on its tile
constexpr float kTileTop = 0.1f;

using test_support::Live;

using test_support::CountedChannel;

using test_support::TriggerRecorder;

class RulesFixture : public ::testing::Test {
protected:
    engine::Engine engine;
    engine::Scene& scene = engine.activeScene();
    engine::PhysicsWorld& world = engine::PhysicsWorld::Of(scene);
    LevelData levelData{"LevelData"};
    engine::ScriptedInput input;
    Korvane::BoolVariable gamePlayStarted{false};

    RulesFixture() {
        input.Install();
        engine::Random::InitState(7);
    }

    // A static slab on the track layer whose top is at kTileTop, centred at (x, 0, z).
    GameObject* AddSlab(const std::string& name, const char* tag, Vector3 centre, Vector3 size) {
        GameObject* go = scene.CreateGameObject(name);
        go->SetTag(tag);
        go->SetLayer(kTrackLayer);
        go->transform()->SetPosition(centre);
        auto* box = go->AddComponent<engine::BoxCollider>();
        box->SetSize(size);
        box->SetCenter({0, kTileTop - size.y * 0.5f, 0});
        return go;
    }

    // Tiles one after the other along +z from z = 0, in track order, each with a label child.
    std::vector<GameObject*> BuildTrack(const std::vector<TileData>& tiles) {
        std::vector<GameObject*> made;
        for (size_t i = 0; i < tiles.size(); ++i) {
            GameObject* tile = AddSlab("Tile " + std::to_string(i), "Tile",
                                       {0, 0, kTileLength * static_cast<float>(i)},
                                       {kTileWidth, kTileTop * 2, kTileLength});
            tile->AddComponent<TileManager>()->myData = tiles[i];
            scene.CreateGameObject("Label", tile->transform())->AddComponent<TileController>();
            levelData.allSortedTiles.push_back(tile);
            made.push_back(tile);
        }
        return made;
    }

    static std::vector<TileData> NormalTiles(int count, int firstNumber = 1) {
        std::vector<TileData> tiles;
        for (int i = 0; i < count; ++i) tiles.push_back({TileType::Normal, firstNumber + i});
        return tiles;
    }

    static Vector3 TileCentre(int position) { return {0, 0, kTileLength * static_cast<float>(position)}; }

    void Run(float seconds) {
        const int frames = static_cast<int>(std::lround(seconds / kFrame));
        for (int i = 0; i < frames; ++i) engine.Tick(kFrame);
    }
    void Frame() { engine.Tick(kFrame); }

    engine::Animator* AddRecorder(GameObject& go, const std::vector<std::string>& triggers) {
        auto* animator = go.AddComponent<engine::Animator>();
        animator->SetController(TriggerRecorder(triggers));
        return animator;
    }
};

}  // namespace rules_test
