#pragma once
// Component on a ground piece that carries tiles: the piece's place along the track and its tiles.
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Transform.h"

class TilePlacer : public engine::Component {
public:
    // Pieces are taken in ascending order of this index.
    int32_t groundIndex = 0;
    // Level-building data; play never reads these four.
    int32_t NumberOfTiles = 0;
    float length = 0;
    engine::Ref<engine::Transform> trackMesh;
    const engine::Prefab* tileObject = nullptr;
    // The object whose direct children are this piece's tile objects.
    engine::Ref<engine::Transform> tilesParent;
    // This piece's tiles in order, rebuilt by GetSortedTiles.
    std::vector<engine::Ref<engine::GameObject>> alltiles;

    // The children of tilesParent in child order (inactive ones too), except that a tile lying exactly at
    // this piece's position comes first.
    const std::vector<engine::Ref<engine::GameObject>>& GetSortedTiles();
};
