#pragma once
// The shipped levels: the level list and every level file, checked and turned into templates at start-up.
#include <deque>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Prefab.h"
#include "game/level/LevelFile.h"

class LevelData;

struct LevelCatalog {
    std::vector<LevelFile> files;
    std::deque<engine::Prefab> templates;  // deque: the level list holds pointers to these
    std::vector<int> skip;
    std::vector<std::string> errors;       // one line per problem; a broken level is left out, the rest play
};

// Where the game's data files live: TILELEAP_ASSETS_DIR, else the source tree's assets folder.
std::filesystem::path AssetsFolder();

// Turns a checked level file into the template the game instantiates.
using LevelTemplateMaker = std::function<engine::Prefab(const LevelFile&)>;

// Reads `folder`/levels.json and each level it names. `levelData` is the shared track asset the levels fill;
// `makeTemplate`, when given, builds each template (the game adds its racers), else the plain level is used.
LevelCatalog LoadLevelCatalog(const std::filesystem::path& folder, LevelData* levelData,
                              const LevelTemplateMaker& makeTemplate = {});
