/*
 * Scans the tiles in track order, testing positions in the object's local space, and stops at the
 * first match.
 */
#include "subsystems/race/board/LevelData.h"

int LevelData::GetTileIndexAtPosition(const engine::Transform& firstObject) const {
    for (size_t i = 0; i < allSortedTiles.size(); ++i) {
        const engine::GameObject* tile = allSortedTiles[i].Get();
        if (tile && IsInfrontOfObject(firstObject, tile->transform()->position())) return static_cast<int>(i);
    }
    return 0;
}

bool LevelData::IsInfrontOfObject(const engine::Transform& firstObject, engine::Vector3 pointToCheck) {
    const engine::Vector3 local = firstObject.InverseTransformPoint(pointToCheck);
    // A tile exactly level with the object gives 0 and does not count as in front.
    return glm::dot(local, engine::Vec3::forward) > 0.0f;
}
