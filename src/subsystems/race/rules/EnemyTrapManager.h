#pragma once
// On each opponent: a caught opponent is released after enemyTimeInTrap seconds; while caught, the interface is
// told when it comes into view and when it leaves it.
#include "common/channels/ChannelRef.h"
#include "common/channels/EventChannel.h"
#include "common/channels/SharedVariable.h"
#include "engine/core/Component.h"
#include "engine/render/SkinnedMeshRenderer.h"

class EnemyTrapManager : public engine::Component {
public:
    Korvane::ChannelRef freeFromTrap;
    Korvane::VoidChannel* showEnemyTrapUi = nullptr;
    Korvane::VoidChannel* hideEnemyTrapUi = nullptr;
    Korvane::FloatVariable* enemyTimeInTrap = nullptr;  // s
    engine::Ref<engine::SkinnedMeshRenderer> enemyMesh;

    void OnTrapStarted();
    void FinishTrap();
    void Update() override;

    // The last known visibility of enemyMesh; starts false and is never reset.
    bool enemyOutOfCamera() const { return enemyOutOfCamera_; }
    bool trapped() const { return allowTrap; }

private:
    bool allowTrap = false;
    bool enemyOutOfCamera_ = false;
};
