#include "subsystems/race/board/TileManager.h"

#include <string>

#include "subsystems/race/board/TileController.h"

void TileManager::RefreshVisual() {
    TileController* label = GetComponentInChildren<TileController>();
    if (!label) return;
    label->Text = std::to_string(myData.tileNumber);
    label->Type = myData.tileType;
    label->UpdateTileStyle();
}
