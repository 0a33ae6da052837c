#pragma once
// The shipped levels: the level list and every level file, checked and turned into templates at start-up.
#include <deque>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Prefab.h"
#include "game/AssetsFolder.h"
#include "game/level/LevelFile.h"

class LevelData;

// The list keeps every level in its shipped place, so that stored progress and the skip list keep naming the same
// levels when one of them fails to load: that place is simply empty, and play passes over it.
struct LevelCatalog {
    std::vector<LevelFile> files;          // the levels that loaded, in list order
    std::deque<engine::Prefab> templates;  // one per file; deque: the level list holds pointers to these
    std::vector<std::string> listed;       // every file name of the list, as shipped
    std::vector<int> loadedAt;             // per listed level: its place in files and templates, -1 if it failed
    std::vector<int> skip;                 // places in the list as shipped
    std::vector<std::string> errors;       // one line per problem

    int listedCount() const { return static_cast<int>(listed.size()); }
    // The level at a place of the shipped list, or null when it did not load.
    const LevelFile* FileAt(int place) const;
    const engine::Prefab* TemplateAt(int place) const;
};

// Turns a checked level file into the template the game instantiates.
using LevelTemplateMaker = std::function<engine::Prefab(const LevelFile&)>;

// Reads `folder`/levels.json and each level it names. `levelData` is the shared track asset the levels fill;
// `makeTemplate`, when given, builds each template (the game adds its racers), else the plain level is used.
LevelCatalog LoadLevelCatalog(const std::filesystem::path& folder, LevelData* levelData,
                              const LevelTemplateMaker& makeTemplate = {});
// A catalog of levels already read (each listed under its own name, none skipped).
LevelCatalog MakeLevelCatalog(const std::vector<LevelFile>& levels, const LevelTemplateMaker& makeTemplate);
