/*
 * Passes the player's fall on to levelLose and activates its object at level load.
 */
#include "subsystems/race/rules/PlayerGamePlayManager.h"

#include "engine/core/GameObject.h"

void PlayerGamePlayManager::PlayerFailDown() {
    if (levelLose) levelLose->Raise();
}

void PlayerGamePlayManager::OnLevelLoad() { gameObject()->SetActive(true); }
