#pragma once
// Component on every tile object (tag "Tile"): the tile's record and its trap state.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "subsystems/race/board/TileData.h"

class TileManager : public engine::Component {
public:
    TileData myData;
    // Set when a trap is dropped here; cleared by the next racer that comes to rest on the tile.
    bool hasTrap = false;
    engine::Ref<engine::GameObject> connectedTrap;

    TileData GetTileData() const { return myData; }
    // Pushes the record to the tile's label; an editor hook, not called during play.
    void RefreshVisual();

    // The rules change the trap state through these, so that the tile's look (TileController) can show it:
    // a trap thrown here (both set), a racer caught here (hasTrap cleared), the caught racer let go (both cleared).
    void PlaceTrap(engine::GameObject* trap);
    void SpringTrap();
    void ClearTrap();

private:
    void ShowTrap();
};
