#pragma once
// The level list (assets/levels/levels.json): the play order of the level files and the skip list.
//
//   { "format": 1, "levels": ["level-01.json", ...], "skip": [0, 1] }
//
// "levels" holds plain file names in the list's own folder (letters, digits, '-' and '_', ending in ".json");
// anything that could lead out of the folder is refused. "skip" holds the indexes of the levels that are
// skipped once every level was played; the last level may not be skipped, since skipping it would step past the
// end of the list. Errors use the level files' form: "FILE: PATH: reason".
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The list's own file name in the levels folder.
inline constexpr std::string_view kLevelListFileName = "levels.json";

struct LevelList {
    std::vector<std::string> levels;
    std::vector<int> skip;
};

struct LevelListResult {
    std::optional<LevelList> list;
    std::vector<std::string> errors;
    bool ok() const { return list.has_value(); }
};

LevelListResult ParseLevelList(std::string_view text, std::string_view fileName);
// Reads `folder`/levels.json.
LevelListResult LoadLevelList(const std::filesystem::path& folder);
// What `tileleap validate` says of a level list file: its own errors, then every listed level file missing from
// its folder ("FILE: /levels/N: reason"); empty when the list is good.
std::vector<std::string> CheckLevelListFile(const std::filesystem::path& path);
// Whether a name from the list is a plain file name of a level.
bool IsLevelFileName(std::string_view name);
