#pragma once
// On every racer: when the racer has come to rest, applies the rule of what lies under it (turn, teleport, trap or
// nothing) and raises its racer-stopped channel once the move is over. Every frame of play it keeps the number of
// the last normal tile under the hip and watches for a fall off the track.
//
// The piece under a racer is found straight below its body; where that ray misses the track (a seam between two
// pieces, an edge, a gap) or meets something that is no tile, ground or turning piece, the nearest piece below a
// ring of points around the body stands in. A racer with no piece near it at all still gets its turn back (the
// move ends as on plain ground), so that no landing spot can hold a race for ever.
#include <cstdint>

#include "common/channels/ChannelRef.h"
#include "common/channels/SharedVariable.h"
#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/physics/LayerMask.h"
#include "subsystems/race/board/LevelData.h"
#include "subsystems/race/rules/LandingTimings.h"
#include "subsystems/racer/RacerListeners.h"

class TileManager;

class PlayerManager : public engine::Component, public RacerStopListener {
public:
    Korvane::ChannelRef playerStopped;
    LevelData* levelData = nullptr;
    engine::Ref<engine::Transform> body;     // the racer's movable root
    engine::Ref<engine::Transform> hip;      // source of the fall test and the tile-index ray
    engine::Ref<engine::Animator> animator;
    engine::Ref<engine::Transform> leftLeg;  // a caught racer's trap is placed under it
    engine::LayerMask layer;                 // tiles, ground and turning pieces
    engine::Ref<engine::GameObject> standingObject;
    Korvane::ChannelRef OnNegativeTeleport;
    Korvane::ChannelRef OnPositiveTeleport;
    Korvane::ChannelRef OnGetTrapped;
    Korvane::ChannelRef failDown;
    Korvane::BoolVariable* isGamePlayStarted = nullptr;
    int32_t currentTileIndex = 0;
    LandingTimings timings;

    // The racer has come to rest (and after a teleport move, to apply the rule of the destination).
    void PlayerStopped() override;
    // Opens the trap the racer stands in and ends the move half a second later.
    void FreeTrap();
    void InvokePlayerStoppedAfterFreeTrap();
    void Update() override;

private:
    void FindStandingObject();
    // The first tile, ground or turning piece straight below `from`, or null.
    engine::GameObject* TrackPieceBelow(engine::Vector3 from) const;
    void Turn(engine::GameObject& piece);
    void ApplyTileRule(TileManager& tile);
    void Teleport(TileManager& tile);
    void Catch(TileManager& tile);
    void UpdateTileIndex();

    bool fallen = false;
    engine::Ref<engine::GameObject> lastTurn;  // the turning piece of the last turn, while the racer stays on it
};
