#pragma once
// On every racer's body: a touched target breaks and a trap is thrown ahead; the first racer into the finish wins,
// later ones jump to the seat by the chair point and sit down. Only the player's sensor ends gameplay.
#include "common/channels/ChannelRef.h"
#include "common/channels/EventChannel.h"
#include "common/channels/LocalChannel.h"
#include "common/channels/SharedVariable.h"
#include "engine/core/Component.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsTypes.h"
#include "subsystems/racer/RacerListeners.h"

class PlayerSensor : public engine::Component, public HipContactListener {
public:
    Korvane::ObjectChannel* playerHitTarget = nullptr;
    Korvane::IntVariable* numberOfPlayersReached = nullptr;  // 0 until the first arrival, then 1
    engine::Ref<engine::Transform> Crown;
    engine::Ref<engine::Transform> Emoji;
    bool fireGameEndEvents = false;  // true on the player's racer
    Korvane::ChannelRef onPlayerReachedEnd;
    Korvane::VoidChannel* onLevelWin = nullptr;
    Korvane::VoidChannel* onLevelLose = nullptr;
    engine::Ref<Korvane::LocalChannel> onLevelWinInstancer;  // this racer's own win moment
    Korvane::BoolVariable* isGamePlayStarted = nullptr;

    void OnContactBegin(const engine::Collision& contact) override;
    void OnEnterVolume(engine::Collider& collider) override;
    void OnLevelLoaded();

    // The engine's messages for this object.
    void OnCollisionEnter(const engine::Collision& collision) override { OnContactBegin(collision); }
    void OnTriggerEnter(engine::Collider& collider) override { OnEnterVolume(collider); }

    bool hasReachedEnd() const { return reachedEnd; }

private:
    void SitOnTheSeat();

    bool reachedEnd = false;
};
