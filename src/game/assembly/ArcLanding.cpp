/*
 * Sorts what an aiming arc hit into a landing kind by the object's tag, and maps each kind to its
 * palette colour.
 */
#include "game/assembly/ArcLanding.h"

#include "engine/core/GameObject.h"
#include "subsystems/race/board/TileManager.h"

ArcLanding ArcLandingOf(const engine::GameObject* hit) {
    if (!hit) return ArcLanding::Nothing;
    if (hit->CompareTag("Tile")) {
        const auto* tile = hit->GetComponent<TileManager>();
        // A tile without a TileManager counts as normal. There is no default case, so a tile type
        // not listed here drops through to the tag tests below.
        switch (tile ? tile->myData.tileType : TileType::Normal) {
            case TileType::PositiveTeleport:
                return ArcLanding::PositiveTeleport;
            case TileType::NegativeTeleport:
                return ArcLanding::NegativeTeleport;
            case TileType::Normal:
                return ArcLanding::Tile;
        }
    }
    if (hit->CompareTag("Target")) return ArcLanding::Target;
    if (hit->CompareTag("EndTrack")) return ArcLanding::Finish;
    if (hit->CompareTag("Ground") || hit->CompareTag("Turn")) return ArcLanding::Tile;
    return ArcLanding::Nothing;
}

engine::Color ArcPalette::Of(ArcLanding landing) const {
    switch (landing) {
        case ArcLanding::Tile:
            return tile;
        case ArcLanding::PositiveTeleport:
            return positiveTeleport;
        case ArcLanding::NegativeTeleport:
            return negativeTeleport;
        case ArcLanding::Target:
            return target;
        case ArcLanding::Finish:
            return finish;
        case ArcLanding::Nothing:
            // Leaves the switch for the shared return below, which also gives a colour to a value
            // outside the enum.
            break;
    }
    return nothing;
}
