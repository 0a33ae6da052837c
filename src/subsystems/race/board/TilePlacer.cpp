#include "subsystems/race/board/TilePlacer.h"

#include <algorithm>

const std::vector<engine::Ref<engine::GameObject>>& TilePlacer::GetSortedTiles() {
    alltiles.clear();
    engine::Transform* parent = tilesParent.Get();
    if (!parent) return alltiles;

    // A stable sort on "lies away from the piece's origin" (false first) is a stable partition: only a tile
    // exactly at the piece's own position moves ahead of its siblings.
    std::vector<engine::Transform*> children = parent->children();
    const engine::Vector3 origin = transform()->position();
    std::stable_partition(children.begin(), children.end(), [&origin](const engine::Transform* child) {
        return !(glm::length(child->position() - origin) > 0.0f);
    });
    for (engine::Transform* child : children) alltiles.push_back(child->gameObject());
    return alltiles;
}
