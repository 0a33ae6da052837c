#include "game/level/LevelTrackChecks.h"

#include <algorithm>
#include <map>

// Each ground index names one place along the track; two pieces claiming one would make the order undefined.
void CheckGroundIndexes(JsonFieldReader& r, const std::vector<LevelPiece>& read, const std::vector<size_t>& sourceIndex) {
    std::map<int32_t, size_t> seen;
    for (size_t i = 0; i < read.size(); ++i) {
        auto [it, inserted] = seen.emplace(read[i].groundIndex, sourceIndex[i]);
        if (!inserted)
            r.Error("/pieces/" + std::to_string(sourceIndex[i]) + "/groundIndex",
                    "groundIndex " + std::to_string(read[i].groundIndex) + " is already used by /pieces/" +
                        std::to_string(it->second));
    }
}

// A teleport chain that comes back to a tile it left would move a racer for ever. Track order as the game builds
// it: TileTrack pieces by groundIndex, tiles in file order except that a tile lying exactly at its piece's origin
// comes first.
void CheckTeleportChains(JsonFieldReader& r, const std::vector<LevelPiece>& pieces, const std::vector<size_t>& sourceIndex) {
    struct Slot {
        TileData tile;
        size_t piece;  // index in the file
        size_t index;  // index in the piece's tiles
    };
    std::vector<size_t> order;
    for (size_t i = 0; i < pieces.size(); ++i)
        if (!pieces[i].tiles.empty()) order.push_back(i);
    std::stable_sort(order.begin(), order.end(),
                     [&](size_t a, size_t b) { return pieces[a].groundIndex < pieces[b].groundIndex; });
    std::vector<Slot> track;
    for (size_t p : order) {
        const LevelPiece& piece = pieces[p];
        const float spacing = piece.trackLength / static_cast<float>(piece.tiles.size());
        std::vector<size_t> tiles(piece.tiles.size());
        for (size_t i = 0; i < tiles.size(); ++i) tiles[i] = i;
        std::stable_partition(tiles.begin(), tiles.end(), [&](size_t i) {
            const engine::Vector3 local =
                piece.tilesParentPosition + engine::Vector3(0, 0, (static_cast<float>(i) + 0.5f) * spacing);
            return local == engine::Vector3(0, 0, 0);
        });
        for (size_t i : tiles) track.push_back({piece.tiles[i], sourceIndex[p], i});
    }
    const auto tilePath = [](const Slot& s) {
        return "/pieces/" + std::to_string(s.piece) + "/tiles/" + std::to_string(s.index);
    };
    const int64_t last = static_cast<int64_t>(track.size()) - 1;
    for (size_t start = 0; start < track.size(); ++start) {
        if (track[start].tile.tileType == TileType::Normal) continue;
        std::vector<bool> visited(track.size(), false);
        size_t at = start;
        while (track[at].tile.tileType != TileType::Normal && !visited[at]) {
            visited[at] = true;
            at = static_cast<size_t>(std::clamp<int64_t>(static_cast<int64_t>(at) + track[at].tile.tileNumber, 0, last));
        }
        // Report each loop once, at its first tile along the track.
        const bool loopsBack = track[at].tile.tileType != TileType::Normal && at == start;
        const bool firstOfLoop = std::find(visited.begin(), visited.begin() + static_cast<std::ptrdiff_t>(start), true) ==
                                 visited.begin() + static_cast<std::ptrdiff_t>(start);
        if (loopsBack && firstOfLoop)
            r.Error(tilePath(track[start]) + "/number", "teleports starting here never end: the chain comes back to this tile");
    }
}
