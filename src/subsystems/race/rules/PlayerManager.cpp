/*
 * Applies the rule of whatever piece of track a racer comes to rest on. PlayerStopped finds the
 * piece, then turns the racer, teleports it, catches it in a trap or raises playerStopped at once
 * to hand the turn back. Turns and releases raise playerStopped when their move or delay ends,
 * while a teleport runs PlayerStopped again at its destination. Separately, Update watches the hip
 * during play for a fall and keeps currentTileIndex up to date.
 */
#include "subsystems/race/rules/PlayerManager.h"

#include <algorithm>
#include <cmath>

#include "engine/log/Log.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/random/Random.h"
#include "engine/tween/Tween.h"
#include "subsystems/race/board/GroundHandler.h"
#include "subsystems/race/board/TileController.h"
#include "subsystems/race/board/TileManager.h"
#include "subsystems/race/rules/TrapManager.h"
#include "subsystems/racer/AnimationManager.h"

namespace {
constexpr float kStandingRayLength = 5.0f;   // units
constexpr float kTileIndexRayLength = 20.0f; // units
constexpr float kFallHeight = -1.0f;         // units
constexpr float kTurnAngle = 90.0f;          // degrees
constexpr float kTurnEndHeight = 0.4f;       // units
// Where the ray below the body misses the track, rings of points around it are tried, nearest first.
constexpr float kSearchRadii[] = {0.3f, 0.6f, 1.0f, 1.5f};  // units
constexpr int kSearchDirections = 8;

bool IsTrackPiece(const engine::GameObject& object) {
    return object.CompareTag("Tile") || object.CompareTag("Ground") || object.CompareTag("Turn");
}

// Searches the tile itself and then its direct children, no deeper.
TileController* LabelOf(engine::GameObject& tile) {
    if (auto* own = tile.GetComponent<TileController>()) return own;
    for (engine::Transform* child : tile.transform()->children())
        if (auto* label = child->gameObject()->GetComponent<TileController>()) return label;
    return nullptr;
}

TrapManager* TrapOf(engine::GameObject& trap) {
    if (auto* own = trap.GetComponent<TrapManager>()) return own;
    return trap.GetComponentInChildren<TrapManager>(true);
}
}  // namespace

// Only the hit that the ray reports counts: if that object is not a track piece the result is
// null, even when a tile lies beneath it.
engine::GameObject* PlayerManager::TrackPieceBelow(engine::Vector3 from) const {
    engine::RaycastHit hit;
    if (!engine::PhysicsWorld::Of(*scene()).Raycast(from, engine::Vec3::down, hit, kStandingRayLength, layer))
        return nullptr;
    engine::GameObject* object = hit.colliderObject();
    return object && IsTrackPiece(*object) ? object : nullptr;
}

void PlayerManager::FindStandingObject() {
    standingObject.Reset();
    const engine::Transform* b = body.Get();
    if (!b) return;
    const engine::Vector3 at = b->position();
    if (engine::GameObject* below = TrackPieceBelow(at)) {
        standingObject = below;
        return;
    }
    // Up to 32 more rays, 8 on each of 4 rings, 45 degrees apart. On the first ring i = 2 gives 90
    // degrees, a point 0.3 units along z. The first track piece found ends the search, so nearer
    // rings win.
    for (float radius : kSearchRadii) {
        for (int i = 0; i < kSearchDirections; ++i) {
            const float angle = 6.2831853f * static_cast<float>(i) / kSearchDirections;
            const engine::Vector3 point{at.x + radius * std::cos(angle), at.y, at.z + radius * std::sin(angle)};
            if (engine::GameObject* near = TrackPieceBelow(point)) {
                standingObject = near;
                return;
            }
        }
    }
}

// Also run by the timer after a teleport, so the destination's rule applies as for any landing: a
// trap there catches the racer, and another teleport tile moves it on.
void PlayerManager::PlayerStopped() {
    FindStandingObject();
    engine::GameObject* standing = standingObject.Get();
    if (!standing) {
        const engine::Vector3 at = body ? body->position() : engine::Vec3::zero;
        engine::Log::Warning("{} came to rest with no piece of the track near it at ({:.2f}, {:.2f}, {:.2f}); its "
                             "turn is handed back where it stands", gameObject()->name, at.x, at.y, at.z);
        playerStopped.Raise();
        return;
    }

    if (standing->CompareTag("Turn")) {
        // Coming to rest again on the piece it has just turned on (a short hop, or the first arc of the next
        // charge) is no second turn: that would spin the racer round to face back down the track.
        if (standing == lastTurn.Get()) {
            playerStopped.Raise();
            return;
        }
        lastTurn = standing;
        Turn(*standing);
        return;
    }
    // Resting on any other kind of piece forgets the last turn, so a later return to that turning
    // piece turns the racer again.
    lastTurn.Reset();

    engine::Transform* b = body.Get();
    const engine::Transform* h = hip.Get();
    if (b) {
        const engine::Quaternion facing = standing->transform()->rotation();
        // A racer whose hip is tagged Player turns gradually; the others take the new facing at
        // once.
        if (h && h->CompareTag("Player"))
            engine::Tween::Rotate(b, engine::QuaternionToEuler(facing), timings.faceStandingTime);
        else
            b->SetRotation(facing);
    }

    if (standing->CompareTag("Tile")) {
        if (auto* tile = standing->GetComponent<TileManager>()) ApplyTileRule(*tile);
        return;
    }
    if (standing->CompareTag("Ground")) playerStopped.Raise();
}

void PlayerManager::Turn(engine::GameObject& piece) {
    const auto* handler = piece.GetComponent<GroundHandler>();
    engine::Transform* b = body.Get();
    if (!handler || !b) return;
    // A right turn adds to the yaw: from 90 degrees, Right leads to 180 and Left to 0.
    const float angle = handler->turn == TurnDirection::Right ? kTurnAngle : -kTurnAngle;
    const engine::Vector3 euler = b->eulerAngles();
    const float turnTime = CompareTag("Player") ? timings.playerTurnTime : timings.opponentTurnTime;
    engine::Tween::Rotate(b, {euler.x, euler.y + angle, euler.z}, turnTime);

    const engine::Transform* end = handler->End.Get();
    // Without an End the racer keeps its own x and z, and only its height changes.
    const engine::Vector3 endPoint = end ? end->position() : b->position();
    const engine::Ref<PlayerManager> self(this);
    // The turn is handed back when this move ends, whatever the rotation's time. The callback
    // holds a Ref and checks it because the racer may be gone by then.
    engine::Tween::Move(b, {endPoint.x, kTurnEndHeight, endPoint.z}, timings.turnMoveTime).OnComplete([self] {
        if (PlayerManager* p = self.Get()) p->playerStopped.Raise();
    });
}

void PlayerManager::ApplyTileRule(TileManager& tile) {
    switch (tile.myData.tileType) {
        case TileType::PositiveTeleport:
        case TileType::NegativeTeleport:
            Teleport(tile);
            return;
        case TileType::Normal:
            if (tile.hasTrap)
                Catch(tile);
            else
                playerStopped.Raise();
            return;
    }
}

void PlayerManager::Teleport(TileManager& tile) {
    const TileType type = tile.myData.tileType;
    if (TileController* label = LabelOf(*tile.gameObject())) label->ShowLight(type);

    engine::Transform* b = body.Get();
    if (levelData && b && !levelData->allSortedTiles.empty()) {
        const TileList& tiles = levelData->allSortedTiles;
        const int a = tiles.IndexOf(tile.gameObject());
        const int last = static_cast<int>(tiles.size()) - 1;
        // Counts list positions, not tile numbers. From position 5 a tileNumber of -8 gives -3,
        // clamped to 0; in a list of 30 tiles, 27 + 4 is clamped to 29.
        const int destination = std::clamp(a + tile.myData.tileNumber, 0, last);
        if (const engine::GameObject* d = tiles[static_cast<size_t>(destination)].Get()) {
            const engine::Transform* dt = d->transform();
            // The spot is 0.5 to 2 units along the tile's forward direction and up to 1 unit to
            // either side, so racers sent to one tile seldom share a point. The body's current
            // height is kept.
            const float r1 = engine::Random::Range(0.5f, 2.0f);
            const float r2 = engine::Random::Range(-1.0f, 1.0f);
            engine::Vector3 spot = dt->position() + r1 * dt->forward() + r2 * dt->right();
            spot.y = b->position().y;
            const engine::Ref<PlayerManager> self(this);
            // With the default timings the destination's rule runs 0.6 + 1.0 + 0.5 = 2.1 s after
            // the landing.
            engine::Tween::Move(b, spot, timings.teleportMoveTime).SetDelay(timings.teleportDelay).OnComplete([self] {
                PlayerManager* p = self.Get();
                if (!p) return;
                if (engine::Animator* anim = p->animator.Get()) anim->SetTrigger("idle");
                p->Invoke("PlayerStopped", p->timings.ruleAgainAfterTeleport, &PlayerManager::PlayerStopped);
            });
        }
    }

    // Raised as the racer lands, not after the move: effects and sounds answer at once.
    if (type == TileType::NegativeTeleport)
        OnNegativeTeleport.Raise();
    else
        OnPositiveTeleport.Raise();
}

void PlayerManager::Catch(TileManager& tile) {
    // A trap catches one racer: the next to land here is not caught.
    tile.SpringTrap();
    // SpringTrap leaves connectedTrap in place, so it can still be read here. With no trap object
    // the racer goes straight to its release, and its turn still ends.
    engine::GameObject* trap = tile.connectedTrap.Get();
    if (!trap) {
        FreeTrap();
        return;
    }
    const engine::Transform* leg = leftLeg.Get();
    const engine::Vector3 under = leg ? leg->position() : trap->transform()->position();
    const engine::Ref<PlayerManager> self(this);
    const engine::Ref<engine::GameObject> trapRef(trap);
    // The trap starts, and OnGetTrapped is raised, only once the trap has slid under the left leg
    // at height 0. playerStopped is not raised here; it follows from FreeTrap.
    engine::Tween::Move(trap->transform(), {under.x, 0.0f, under.z}, timings.trapMoveTime).OnComplete([self, trapRef] {
        if (engine::GameObject* t = trapRef.Get())
            if (TrapManager* manager = TrapOf(*t)) manager->StartTrap();
        if (PlayerManager* p = self.Get()) p->OnGetTrapped.Raise();
    });
}

// Works on standingObject as the last PlayerStopped left it, which is the tile that caught the
// racer. The trap is fetched and opened before ClearTrap, which resets connectedTrap.
void PlayerManager::FreeTrap() {
    if (engine::GameObject* standing = standingObject.Get()) {
        if (auto* tile = standing->GetComponent<TileManager>()) {
            if (engine::GameObject* trap = tile->connectedTrap.Get())
                if (TrapManager* manager = TrapOf(*trap)) manager->EndTrap();
            tile->ClearTrap();
        }
    }
    if (auto* animation = GetComponent<AnimationManager>()) animation->Idle();
    Invoke("InvokePlayerStoppedAfterFreeTrap", timings.releaseTime, &PlayerManager::InvokePlayerStoppedAfterFreeTrap);
}

void PlayerManager::InvokePlayerStoppedAfterFreeTrap() { playerStopped.Raise(); }

void PlayerManager::Update() {
    if (!isGamePlayStarted || !isGamePlayStarted->Value()) return;
    const engine::Transform* h = hip.Get();
    if (!h) return;
    // The fallen flag keeps a racer that stays below this height from raising failDown every
    // frame.
    if (!fallen && h->position().y < kFallHeight) {
        fallen = true;
        engine::Log::Info("{} fell off the track at ({:.1f}, {:.1f}) after tile {}", gameObject()->name,
                          h->position().x, h->position().z, currentTileIndex);
        failDown.Raise();
        // The player's fall loses the level and play stops; an opponent's fall only takes that opponent out of
        // the race, which goes on for the others.
        if (CompareTag("Player")) isGamePlayStarted->SetValue(false);
    }
    UpdateTileIndex();
}

// Needs a hip, which Update has checked. The index changes only above a normal tile; over ground,
// turning pieces, teleport tiles or a gap it keeps its last value, and the ranking goes on using
// that. A teleport tile's number is a distance to move, so it must not be taken as a place on the
// track.
void PlayerManager::UpdateTileIndex() {
    engine::RaycastHit hit;
    if (!engine::PhysicsWorld::Of(*scene()).Raycast(hip->position(), engine::Vec3::down, hit, kTileIndexRayLength,
                                                    layer))
        return;
    const engine::GameObject* object = hit.colliderObject();
    if (!object || !object->CompareTag("Tile")) return;
    const auto* tile = object->GetComponent<TileManager>();
    if (tile && tile->myData.tileType == TileType::Normal) currentTileIndex = tile->myData.tileNumber;
}
