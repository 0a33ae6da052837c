#pragma once
// Points in the rectangle [0, size.x) x [0, size.y) that are never closer than `radius` to each other, grown
// outwards from the rectangle's centre (which is a seed, never an output point). A grid of cells whose diagonal
// equals the radius holds, per cell, the number of the one point inside it (0 when empty), so a candidate is
// checked only against the 5 x 5 cells around it. Draws come from the game's one random source.
#include <algorithm>
#include <vector>

#include "engine/math/Math.h"

class PoissonDiscSampling {
public:
    // The points in the order they were accepted; empty when numSamplesBeforeRejection <= 0 or radius <= 0.
    static std::vector<engine::Vector2> GeneratePoints(float radius, engine::Vector2 sampleRegionSize,
                                                       int numSamplesBeforeRejection = 30);

private:
    struct Grid {
        int columns = 0;
        int rows = 0;
        std::vector<int> cells;  // column-major: cells[x * rows + y]
        int& at(int x, int y) { return cells[static_cast<size_t>(x * rows + y)]; }
        int at(int x, int y) const { return cells[static_cast<size_t>(x * rows + y)]; }
        // The cell of a coordinate, by truncation. A point just below the far edge can divide to one past the
        // last cell in single precision; it belongs to the last one.
        int CellX(float x, float cellSize) const { return std::min(static_cast<int>(x / cellSize), columns - 1); }
        int CellY(float y, float cellSize) const { return std::min(static_cast<int>(y / cellSize), rows - 1); }
    };

    static bool IsValid(engine::Vector2 candidate, engine::Vector2 sampleRegionSize, float cellSize, float radius,
                        const std::vector<engine::Vector2>& points, const Grid& grid);
};
