#pragma once
// One per level: puts every tile into track order, numbers the normal tiles and shares the order.
#include <cstdint>

#include "engine/core/Component.h"
#include "subsystems/race/board/LevelData.h"
#include "subsystems/race/board/TileList.h"

class TilesHandler : public engine::Component {
public:
    // The number given to the tile at track position 0.
    int32_t startIndex = 0;
    LevelData* levelData = nullptr;
    TileList sorted;

    void Awake() override;

    // Level-loaded handler: orders the track and hands the order to the shared asset.
    void OnLevelLoad();
    void SortTiles();
    void UpdateVisual();
    // Editor hook.
    void TypeChanged();

private:
    // Editor operation: destroys every child of this object at once, the last child first.
    void CleanTransform();
};
