#pragma once
// The last guard against a race that stops moving. On every racer: when, during play, the racer's hips have not
// moved for `stallTime` seconds and nobody is simply waiting on the player (the player's racer standing on its own
// turn, or caught and waiting for taps), it logs what the racer was last doing and frees it: a caught racer's trap
// opens, any other racer gets its turn back (its racer-stopped channel), so its aiming starts again.
#include "common/channels/ChannelRef.h"
#include "common/channels/SharedVariable.h"
#include "engine/core/Component.h"
#include "engine/core/Transform.h"

class RaceWatchdog : public engine::Component {
public:
    engine::Ref<engine::Transform> hip;
    Korvane::BoolVariable* isGamePlayStarted = nullptr;
    Korvane::ChannelRef playerStopped;  // raised to hand a stalled racer its turn back
    bool isPlayersRacer = false;        // idle on its own turn is the player's choice, not a stall
    float stallTime = 20.0f;            // s of play without moving
    float moveDistance = 0.05f;         // m the hips must move to count as moving

    // The racer's moments, wired to its channels.
    void OnLaunch();
    void OnTurnBack();
    void OnTrapped();
    void OnReachedEnd();

    void Start() override;
    void Update() override;

    int freedCount() const { return freed; }

private:
    enum class Doing { Starting, Leaping, OnItsTurn, Trapped, Finished };
    const char* Describe() const;
    void Free();

    Doing doing = Doing::Starting;
    engine::Vector3 lastPlace{0.0f};
    float still = 0;    // s of play since the hips last moved
    float inPhase = 0;  // s of play since the last moment
    int freed = 0;
};
