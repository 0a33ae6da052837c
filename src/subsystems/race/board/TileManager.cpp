/*
 * Keeps a tile's trap state in step with its look: each trap method changes hasTrap first and then
 * calls ShowTrap, which hands the flag to the TileController.
 */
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

void TileManager::PlaceTrap(engine::GameObject* trap) {
    connectedTrap = trap;
    hasTrap = true;
    ShowTrap();
}

// connectedTrap stays set, so the racer's release can still find the trap to open.
void TileManager::SpringTrap() {
    hasTrap = false;
    ShowTrap();
}

void TileManager::ClearTrap() {
    hasTrap = false;
    connectedTrap.Reset();
    ShowTrap();
}

void TileManager::ShowTrap() {
    if (auto* look = GetComponent<TileController>()) look->SetTrapped(hasTrap);
}
