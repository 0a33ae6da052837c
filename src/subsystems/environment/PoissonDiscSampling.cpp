/*
 * Scatters random points over a rectangle with no two closer than radius. GeneratePoints picks a
 * random entry of spawnPoints and tries candidates around it, and IsValid tests each against the
 * grid of accepted points. An accepted candidate enters points, spawnPoints and the grid together,
 * so the three stay in step. The loop ends once each spawn point has failed a full round of tries.
 */
#include "subsystems/environment/PoissonDiscSampling.h"

#include <algorithm>
#include <cmath>

#include "engine/random/Random.h"

namespace {
constexpr float kSqrt2 = 1.4142135f;
constexpr float kPi = 3.1415927f;
}  // namespace

std::vector<engine::Vector2> PoissonDiscSampling::GeneratePoints(float radius, engine::Vector2 sampleRegionSize,
                                                                 int numSamplesBeforeRejection) {
    std::vector<engine::Vector2> points;
    // A radius of zero or less would make cells of no size and an endless loop; such a request has no answer.
    if (numSamplesBeforeRejection <= 0 || !(radius > 0) || !(sampleRegionSize.x > 0) || !(sampleRegionSize.y > 0))
        return points;

    // Makes a cell's diagonal equal to radius, so a cell holds at most one point and a single int
    // per cell is enough.
    const float cellSize = radius / kSqrt2;
    Grid grid;
    grid.columns = static_cast<int>(std::ceil(sampleRegionSize.x / cellSize));
    grid.rows = static_cast<int>(std::ceil(sampleRegionSize.y / cellSize));
    // 0 marks an empty cell; other values are an index into points plus one.
    grid.cells.assign(static_cast<size_t>(grid.columns) * static_cast<size_t>(grid.rows), 0);

    // The region's centre only starts the search and is not itself a result.
    std::vector<engine::Vector2> spawnPoints{sampleRegionSize * 0.5f};
    while (!spawnPoints.empty()) {
        const int spawnIndex = engine::Random::Range(0, static_cast<int>(spawnPoints.size()));
        const engine::Vector2 origin = spawnPoints[static_cast<size_t>(spawnIndex)];
        bool accepted = false;
        for (int i = 0; i < numSamplesBeforeRejection; ++i) {
            const float angle = engine::Random::value() * kPi * 2.0f;
            const engine::Vector2 direction(std::sin(angle), std::cos(angle));
            const float distance = engine::Random::Range(radius, 2.0f * radius);
            const engine::Vector2 candidate = origin + direction * distance;
            if (IsValid(candidate, sampleRegionSize, cellSize, radius, points, grid)) {
                points.push_back(candidate);
                spawnPoints.push_back(candidate);
                // Must follow the push_back: size() is then the new index plus one, so the first
                // point stores 1.
                grid.at(grid.CellX(candidate.x, cellSize), grid.CellY(candidate.y, cellSize)) =
                    static_cast<int>(points.size());
                accepted = true;
                break;
            }
        }
        // The spawn point is retired from the search but, if it was an accepted candidate, stays
        // in points.
        if (!accepted) spawnPoints.erase(spawnPoints.begin() + spawnIndex);
    }
    return points;
}

bool PoissonDiscSampling::IsValid(engine::Vector2 candidate, engine::Vector2 sampleRegionSize, float cellSize,
                                  float radius, const std::vector<engine::Vector2>& points, const Grid& grid) {
    // Has to come first, as the cell lookups below need a candidate inside the region.
    if (candidate.x < 0 || candidate.x >= sampleRegionSize.x || candidate.y < 0 || candidate.y >= sampleRegionSize.y)
        return false;
    const int cellX = grid.CellX(candidate.x, cellSize);
    const int cellY = grid.CellY(candidate.y, cellSize);
    // Two cells each way are enough: a point three cells off has two whole cells between, 2 x
    // 0.707 = 1.41 radius.
    const int endX = std::min(cellX + 2, grid.columns - 1);
    const int endY = std::min(cellY + 2, grid.rows - 1);
    for (int x = std::max(0, cellX - 2); x <= endX; ++x) {
        for (int y = std::max(0, cellY - 2); y <= endY; ++y) {
            const int k = grid.at(x, y);
            if (k == 0) continue;
            const engine::Vector2 d = candidate - points[static_cast<size_t>(k - 1)];
            // Points exactly radius apart are allowed.
            if (glm::dot(d, d) < radius * radius) return false;
        }
    }
    return true;
}
