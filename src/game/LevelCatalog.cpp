#include "game/LevelCatalog.h"

#include <cstdlib>

#include "game/level/LevelBuilder.h"
#include "game/level/LevelList.h"

std::filesystem::path AssetsFolder() {
    if (const char* dir = std::getenv("TILELEAP_ASSETS_DIR"); dir && *dir) return dir;
    return TILELEAP_ASSETS_DIR;
}

LevelCatalog LoadLevelCatalog(const std::filesystem::path& folder, LevelData* levelData,
                              const LevelTemplateMaker& makeTemplate) {
    LevelCatalog catalog;
    LevelListResult list = LoadLevelList(folder);
    if (!list.ok()) {
        catalog.errors = std::move(list.errors);
        return catalog;
    }
    // Skip indexes name places in the list; a level that fails to load shifts the places after it.
    std::vector<int> placeOf(list.list->levels.size(), -1);
    for (size_t i = 0; i < list.list->levels.size(); ++i) {
        LevelLoadResult level = LoadLevelFile(folder / list.list->levels[i]);
        if (!level.ok()) {
            catalog.errors.insert(catalog.errors.end(), level.errors.begin(), level.errors.end());
            continue;
        }
        placeOf[i] = static_cast<int>(catalog.files.size());
        catalog.files.push_back(std::move(*level.level));
    }
    for (const LevelFile& file : catalog.files)
        catalog.templates.push_back(makeTemplate ? makeTemplate(file) : MakeLevelPrefab(file, levelData));
    for (int index : list.list->skip)
        if (index >= 0 && index < static_cast<int>(placeOf.size()) && placeOf[static_cast<size_t>(index)] >= 0)
            catalog.skip.push_back(placeOf[static_cast<size_t>(index)]);
    return catalog;
}
