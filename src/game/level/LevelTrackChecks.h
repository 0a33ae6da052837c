#pragma once
// Checks over a level's pieces as a whole, once each piece has been read on its own.
#include <cstddef>
#include <vector>

#include "game/level/JsonFieldReader.h"
#include "game/level/LevelFile.h"

// `sourceIndex[i]` is the position in the file's "pieces" of `pieces[i]`, for the error lines.
void CheckGroundIndexes(JsonFieldReader& r, const std::vector<LevelPiece>& pieces, const std::vector<size_t>& sourceIndex);
void CheckTeleportChains(JsonFieldReader& r, const std::vector<LevelPiece>& pieces, const std::vector<size_t>& sourceIndex);
