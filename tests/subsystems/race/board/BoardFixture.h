#pragma once
// Small tracks built in code: pieces with a tiles parent and tiles carrying a record and a label.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "subsystems/race/board/LevelData.h"
#include "subsystems/race/board/TileController.h"
#include "subsystems/race/board/TileManager.h"
#include "subsystems/race/board/TilePlacer.h"
#include "subsystems/race/board/TilesHandler.h"
#include "support/Live.h"

// Dereferences a pointer or handle the test expects to be live; a dead one ends the test program loudly.
using test_support::Live;

inline int TileNumberOf(const engine::Ref<engine::GameObject>& tile) {
    return Live(Live(tile).template GetComponent<TileManager>()).myData.tileNumber;
}

class BoardFixture : public ::testing::Test {
protected:
    engine::Engine engine;
    engine::Scene& scene = engine.activeScene();
    LevelData levelData{"LevelData"};

    // A piece at `position` whose tiles lie 2 units apart along +z (or at the given local positions).
    TilePlacer* AddPiece(int groundIndex, engine::Vector3 position = {0, 0, 0}) {
        engine::GameObject* piece = scene.CreateGameObject("Piece" + std::to_string(groundIndex));
        piece->transform()->SetPosition(position);
        auto* placer = piece->AddComponent<TilePlacer>();
        placer->groundIndex = groundIndex;
        engine::GameObject* parent = scene.CreateGameObject("Tiles", piece->transform());
        parent->transform()->SetLocalPosition({0, 0, 0});
        placer->tilesParent = parent->transform();
        return placer;
    }

    engine::GameObject* AddTile(TilePlacer* placer, TileData data, engine::Vector3 localPosition) {
        engine::Transform& parent = Live(placer->tilesParent);
        engine::GameObject* tile =
            scene.CreateGameObject("Tile" + std::to_string(parent.childCount()), &parent);
        tile->SetTag("Tile");
        tile->transform()->SetLocalPosition(localPosition);
        tile->AddComponent<TileManager>()->myData = data;
        // The label sits on a child, as on the shipped tiles.
        scene.CreateGameObject("Label", tile->transform())->AddComponent<TileController>();
        return tile;
    }

    // Tiles placed along +z starting one step ahead of the piece's origin.
    std::vector<engine::GameObject*> AddTiles(TilePlacer* placer, const std::vector<TileData>& tiles) {
        std::vector<engine::GameObject*> made;
        for (const TileData& data : tiles)
            made.push_back(AddTile(placer, data, {0, 0, 2.0f * static_cast<float>(Live(placer->tilesParent).childCount() + 1)}));
        return made;
    }

    // The handler's fields are set before it wakes, as a level template does.
    TilesHandler* AddHandler(int startIndex) {
        engine::GameObject* go = scene.CreateGameObject("TilesHandler");
        go->SetActive(false);
        auto* handler = go->AddComponent<TilesHandler>();
        handler->startIndex = startIndex;
        handler->levelData = &levelData;
        go->SetActive(true);
        return handler;
    }

    static std::vector<std::string> Names(const TileList& tiles) {
        std::vector<std::string> names;
        for (const auto& tile : tiles) {
            engine::GameObject& t = Live(tile);
            names.push_back(Live(Live(Live(t.transform()->parent()).parent()).gameObject()).name + "/" + t.name);
        }
        return names;
    }
};
