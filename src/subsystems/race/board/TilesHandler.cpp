/*
 * Builds the track order of a level, taking the pieces by groundIndex and each piece's tiles as
 * its placer lists them. Awake empties the shared list; OnLevelLoad then sorts, numbers and labels
 * the tiles and shares the result through levelData.
 */
#include "subsystems/race/board/TilesHandler.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/log/Log.h"
#include "subsystems/race/board/TileController.h"
#include "subsystems/race/board/TileManager.h"
#include "subsystems/race/board/TilePlacer.h"

void TilesHandler::Awake() {
    if (levelData) levelData->allSortedTiles.clear();
}

void TilesHandler::OnLevelLoad() {
    SortTiles();
    // Both names refer to one list from here on, so a later SortTiles, which clears and refills
    // that list, shows through levelData too.
    if (levelData) levelData->allSortedTiles = sorted;
}

void TilesHandler::SortTiles() {
    std::vector<TilePlacer*> placers;
    scene()->FindObjectsOfType(placers);
    // Pieces with equal groundIndex keep the order in which the scene search gave them.
    std::stable_sort(placers.begin(), placers.end(),
                     [](const TilePlacer* a, const TilePlacer* b) { return a->groundIndex < b->groundIndex; });

    sorted.clear();
    for (TilePlacer* placer : placers)
        for (const auto& tile : placer->GetSortedTiles()) sorted.push_back(tile);

    // Teleport tiles keep their own number but still take up a track position.
    for (size_t i = 0; i < sorted.size(); ++i) {
        engine::GameObject* tile = sorted[i].Get();
        TileManager* manager = tile ? tile->GetComponent<TileManager>() : nullptr;
        // With startIndex 1 and a teleport tile at position 1, the normal tiles at 0 and 2 get
        // numbers 1 and 3.
        if (manager && manager->myData.tileType == TileType::Normal)
            manager->myData.tileNumber = static_cast<int32_t>(i) + startIndex;
    }
    UpdateVisual();
}

void TilesHandler::UpdateVisual() {
    for (const auto& ref : sorted) {
        engine::GameObject* tile = ref.Get();
        if (!tile) continue;
        TileManager* manager = tile->GetComponent<TileManager>();
        TileController* label = tile->GetComponentInChildren<TileController>();
        if (!manager || !label) continue;
        label->Type = manager->myData.tileType;
        label->Text = std::to_string(manager->myData.tileNumber);
        label->UpdateTileStyle();
    }
}

void TilesHandler::TypeChanged() { engine::Log::Info("TypeChanged"); }

void TilesHandler::CleanTransform() {
    engine::Transform* self = transform();
    while (self->childCount() > 0) engine::DestroyImmediate(self->GetChild(self->childCount() - 1)->gameObject());
}
