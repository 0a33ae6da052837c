/*
 * Builds level catalogs from disk or from memory, and finds a level by its place in the list. A
 * lookup goes from the place through `loadedAt` to one index shared by `files` and `templates`, so
 * those two must stay in step.
 */
#include "game/LevelCatalog.h"

#include "game/level/LevelBuilder.h"
#include "game/level/LevelList.h"

LevelCatalog LoadLevelCatalog(const std::filesystem::path& folder, LevelData* levelData,
                              const LevelTemplateMaker& makeTemplate) {
    LevelCatalog catalog;
    LevelListResult list = LoadLevelList(folder);
    if (!list.ok()) {
        catalog.errors = std::move(list.errors);
        return catalog;
    }
    catalog.listed = list.list->levels;
    catalog.skip = list.list->skip;
    // Every place starts as failed. With three levels listed and the second unreadable, this ends
    // as 0, -1, 1.
    catalog.loadedAt.assign(catalog.listed.size(), -1);
    for (size_t i = 0; i < catalog.listed.size(); ++i) {
        LevelLoadResult level = LoadLevelFile(folder / catalog.listed[i]);
        if (!level.ok()) {
            catalog.errors.insert(catalog.errors.end(), level.errors.begin(), level.errors.end());
            continue;
        }
        // Taken before the push, the size is the index the file is about to get.
        catalog.loadedAt[i] = static_cast<int>(catalog.files.size());
        catalog.files.push_back(std::move(*level.level));
    }
    // `files` has stopped growing, so no later push can invalidate the reference a maker is given.
    for (const LevelFile& file : catalog.files)
        catalog.templates.push_back(makeTemplate ? makeTemplate(file) : MakeLevelPrefab(file, levelData));
    return catalog;
}

LevelCatalog MakeLevelCatalog(const std::vector<LevelFile>& levels, const LevelTemplateMaker& makeTemplate) {
    LevelCatalog catalog;
    catalog.files = levels;
    for (size_t i = 0; i < levels.size(); ++i) {
        catalog.listed.push_back(levels[i].name);
        catalog.loadedAt.push_back(static_cast<int>(i));
        // Called unchecked, so `makeTemplate` must not be empty here.
        catalog.templates.push_back(makeTemplate(catalog.files[i]));
    }
    return catalog;
}

const LevelFile* LevelCatalog::FileAt(int place) const {
    // The range tests come first because they guard the index into `loadedAt`.
    if (place < 0 || place >= listedCount() || loadedAt[static_cast<size_t>(place)] < 0) return nullptr;
    return &files[static_cast<size_t>(loadedAt[static_cast<size_t>(place)])];
}

const engine::Prefab* LevelCatalog::TemplateAt(int place) const {
    if (place < 0 || place >= listedCount() || loadedAt[static_cast<size_t>(place)] < 0) return nullptr;
    return &templates[static_cast<size_t>(loadedAt[static_cast<size_t>(place)])];
}
