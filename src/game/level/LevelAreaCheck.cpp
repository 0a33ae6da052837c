/*
 * Holds the placed objects of a level to a square around the world origin. CheckLevelArea gives
 * each piece, target holder, finish, racer and camera point a radius that covers it under any
 * rotation, and Check writes an error line through the reader when position plus radius goes past
 * the limit. The level itself is not changed.
 */
#include "game/level/LevelAreaCheck.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace {

// Generous for a racer's ragdoll or a target standing at its point.
constexpr float kStandingObjectRadius = 5;

float Length(engine::Vector3 v) { return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z); }

// A radius around the piece's position that holds everything it draws, whatever its rotation.
float PieceRadius(const LevelPiece& piece) {
    // The surface spans half of t.x to each side, t.y downwards and t.z forwards, so its far
    // corner bounds it: {4, 1, 20} gives sqrt(4 + 1 + 400), about 20.1.
    const engine::Vector3 t = piece.trackScale;
    const float surface = Length({t.x * 0.5f, t.y, t.z});
    const float tiles = Length(piece.tilesParentPosition) + Length({t.x * 0.5f, t.y, std::max(piece.trackLength, t.z)});
    const float turn = Length(piece.turnEnd);
    const float scale = std::max({std::fabs(piece.scale.x), std::fabs(piece.scale.y), std::fabs(piece.scale.z)});
    return std::max({surface, tiles, turn}) * scale;
}

void Check(JsonFieldReader& r, const std::string& path, engine::Vector3 position, float radius) {
    // Height is not limited here, and a reach of exactly kMaxLevelReach still passes.
    const float reach = std::max(std::fabs(position.x), std::fabs(position.z)) + radius;
    if (reach <= kMaxLevelReach) return;
    // Rounded up, so that a reach of 500.1 is shown as 501 and not as a number within the limit.
    const std::string shown = std::to_string(static_cast<long long>(std::ceil(reach)));
    r.Error(path, "reaches " + shown + " units from the origin in x or z; a level must lie within " +
                      std::to_string(static_cast<int>(kMaxLevelReach)) +
                      " (the scenery around a level is sized to its area)");
}

}  // namespace

void CheckLevelArea(JsonFieldReader& r, const LevelFile& level) {
    for (size_t i = 0; i < level.pieces.size(); ++i)
        Check(r, JsonPointerIndex("/pieces", i), level.pieces[i].position, PieceRadius(level.pieces[i]));
    for (size_t i = 0; i < level.targetHolders.size(); ++i) {
        // Targets are placed relative to their holder, so the farthest one bounds them all however
        // the holder is turned.
        float radius = 0;
        for (const engine::Vector3& target : level.targetHolders[i].targets) radius = std::max(radius, Length(target));
        Check(r, JsonPointerIndex("/targetHolders", i), level.targetHolders[i].placement.position,
              radius + kStandingObjectRadius);
    }
    Check(r, "/finish", level.finish.placement.position, Length(level.finish.size) * 0.5f);
    Check(r, "/finish/chairPoint", level.finish.chairPoint.position, kStandingObjectRadius);
    Check(r, "/racers/player", level.player.position, kStandingObjectRadius);
    for (size_t i = 0; i < level.opponents.size(); ++i)
        Check(r, JsonPointerIndex("/racers/opponents", i), level.opponents[i].position, kStandingObjectRadius);
    Check(r, "/cameras/playerFollow", level.playerFollow.position, 0);
    Check(r, "/cameras/winCameraFollow", level.winCameraFollow.position, 0);
}
