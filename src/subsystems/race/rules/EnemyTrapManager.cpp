/*
 * Runs an opponent's time in a trap: OnTrapStarted sets allowTrap and a timer, Update acts while
 * the flag holds, and FinishTrap frees the opponent.
 */
#include "subsystems/race/rules/EnemyTrapManager.h"

void EnemyTrapManager::OnTrapStarted() {
    allowTrap = true;
    Invoke("FinishTrap", enemyTimeInTrap ? enemyTimeInTrap->Value() : 0.0f, &EnemyTrapManager::FinishTrap);
}

void EnemyTrapManager::FinishTrap() {
    freeFromTrap.Raise();
    if (hideEnemyTrapUi) hideEnemyTrapUi->Raise();
    allowTrap = false;
}

void EnemyTrapManager::Update() {
    if (!allowTrap) return;
    const engine::SkinnedMeshRenderer* mesh = enemyMesh.Get();
    const bool visible = mesh && mesh->isVisible();
    // Compared with the last frame's value, so a channel is raised on a change and not every
    // frame.
    if (visible != enemyOutOfCamera_) {
        Korvane::VoidChannel* channel = visible ? showEnemyTrapUi : hideEnemyTrapUi;
        if (channel) channel->Raise();
    }
    enemyOutOfCamera_ = visible;
}
