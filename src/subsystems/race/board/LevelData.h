#pragma once
// The shared track asset: every tile of the loaded level in track order.
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "subsystems/race/board/TileList.h"

class LevelData : public engine::Object {
public:
    LevelData() { OnEnable(); }
    explicit LevelData(std::string assetName) : engine::Object(std::move(assetName)) { OnEnable(); }

    // Position 0 is the first tile after the start.
    TileList allSortedTiles;

    // Called when the asset is enabled: a new game starts without a track.
    void OnEnable() { allSortedTiles = TileList(); }

    // Position of the first tile lying in front of firstObject; 0 when none does or the list is empty.
    int GetTileIndexAtPosition(const engine::Transform& firstObject) const;

private:
    static bool IsInfrontOfObject(const engine::Transform& firstObject, engine::Vector3 pointToCheck);
};
