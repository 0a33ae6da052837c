/*
 * Turns the text of a level list into a checked play order with skip indexes, or into error lines.
 * Loading reads the file under a size cap and hands the text to the parser, which gathers errors
 * as it goes instead of stopping at the first bad entry, and returns a list only when there are
 * none. Names are read before skip indexes, because the indexes are judged against the names
 * accepted. The file check loads the list from the path's folder, then looks on disk for each
 * listed level.
 */
#include "game/level/LevelList.h"

#include <algorithm>
#include <set>

#include <nlohmann/json.hpp>

#include "game/level/DataFileText.h"
#include "game/level/JsonText.h"

namespace {

using nlohmann::json;

constexpr size_t kMaxLevels = 1000;
// Counts the whole file name, so with the five characters of ".json" the stem has at most 59.
constexpr size_t kMaxNameLength = 64;
// A thousand names of 64 characters with room to spare; a larger file is not a level list.
constexpr size_t kMaxLevelListBytes = 1u << 20;

}  // namespace

bool IsLevelFileName(std::string_view name) {
    constexpr std::string_view kSuffix = ".json";
    // The `<=` also refuses a bare ".json", whose empty stem would pass the character test below.
    if (name.size() <= kSuffix.size() || name.size() > kMaxNameLength) return false;
    if (name.substr(name.size() - kSuffix.size()) != kSuffix) return false;
    const std::string_view stem = name.substr(0, name.size() - kSuffix.size());
    // Dots and separators fail here, so "../a.json" and "a.b.json" are both refused.
    return std::all_of(stem.begin(), stem.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
    });
}

LevelListResult ParseLevelList(std::string_view text, std::string_view fileName) {
    LevelListResult result;
    const std::string file = PrintableText(fileName);
    auto error = [&](const std::string& path, const std::string& reason) {
        result.errors.push_back(file + ": " + (path.empty() ? "/" : PrintableText(path)) + ": " + reason);
    };
    std::vector<JsonIssue> issues;
    const std::optional<json> parsed = ParseJsonText(text, issues);
    // Recorded before the parse result is looked at, so an issue reported alongside a usable value
    // still keeps the list from being returned.
    for (const JsonIssue& issue : issues) error(issue.path, issue.reason);
    if (!parsed) return result;
    const json& root = *parsed;
    if (!root.is_object()) {
        error("", "expected an object");
        return result;
    }
    for (const auto& [key, value] : root.items())
        if (key != "format" && key != "levels" && key != "skip") error(JsonPointerChild("", key), "unknown key");

    auto format = root.find("format");
    // The integer test comes first, so 1.0 is refused although it compares equal to 1.
    if (format == root.end()) error("/format", "missing required key");
    else if (!format->is_number_integer() || !(*format == 1)) error("/format", "unsupported format (this game reads format 1)");

    LevelList list;
    auto levels = root.find("levels");
    if (levels == root.end()) {
        error("/levels", "missing required key");
    } else if (!levels->is_array() || levels->empty() || levels->size() > kMaxLevels) {
        error("/levels", "expected an array of 1 to " + std::to_string(kMaxLevels) + " file names");
    } else {
        std::set<std::string> seen;
        for (size_t i = 0; i < levels->size(); ++i) {
            const json& entry = (*levels)[i];
            const std::string path = "/levels/" + std::to_string(i);
            if (!entry.is_string()) {
                error(path, "expected a string");
                continue;
            }
            const std::string name = entry.get<std::string>();
            if (!IsLevelFileName(name)) {
                error(path, "\"" + PrintableText(name) + "\" is not a plain level file name (letters, digits, '-', '_', "
                                                      "then .json)");
                continue;
            }
            // A repeated name is reported but still added, so it does not shift the entries after
            // it for the skip checks.
            if (!seen.insert(name).second) error(path, "\"" + name + "\" is listed twice");
            list.levels.push_back(name);
        }
    }

    auto skip = root.find("skip");
    if (skip != root.end()) {
        if (!skip->is_array()) {
            error("/skip", "expected an array of level indexes");
        } else {
            const size_t count = list.levels.size();
            for (size_t i = 0; i < skip->size(); ++i) {
                const json& entry = (*skip)[i];
                const std::string path = "/skip/" + std::to_string(i);
                if (!entry.is_number_integer()) {
                    error(path, "expected an integer");
                    continue;
                }
                // An unsigned value beyond int64_t would wrap on conversion: 18446744073709551615
                // would become -1. Anything above kMaxLevels is therefore replaced by 1001, which
                // no count can reach, while the message prints the number as read.
                const bool huge = entry.is_number_unsigned() && entry.get<uint64_t>() > kMaxLevels;
                const int64_t index = huge ? static_cast<int64_t>(kMaxLevels) + 1 : entry.get<int64_t>();
                if (index < 0 || static_cast<size_t>(index) >= count) {
                    error(path, "level index " + (huge ? std::to_string(entry.get<uint64_t>()) : std::to_string(index)) +
                                    " is out of range [0, " + std::to_string(count == 0 ? 0 : count - 1) + "]");
                    continue;
                }
                // Here count is at least 1, since the range test above refuses every index when it
                // is 0, so count - 1 cannot wrap. With three levels, 0 and 1 pass and 2 is
                // refused.
                if (static_cast<size_t>(index) == count - 1) {
                    error(path, "the last level cannot be skipped (the skip would step past the end of the list)");
                    continue;
                }
                if (std::find(list.skip.begin(), list.skip.end(), index) != list.skip.end()) {
                    error(path, "level index " + std::to_string(index) + " is listed twice");
                    continue;
                }
                list.skip.push_back(static_cast<int>(index));
            }
        }
    }
    if (result.errors.empty()) result.list = std::move(list);
    return result;
}

LevelListResult LoadLevelList(const std::filesystem::path& folder) {
    const std::filesystem::path path = folder / kLevelListFileName;
    const DataFileText file = ReadDataFileText(path, kMaxLevelListBytes);
    if (!file.text) {
        LevelListResult result;
        result.errors.push_back(PrintableText(path.string()) + ": /: " + file.reason);
        return result;
    }
    return ParseLevelList(*file.text, path.string());
}

std::vector<std::string> CheckLevelListFile(const std::filesystem::path& path) {
    const std::filesystem::path folder = path.parent_path();
    LevelListResult result = LoadLevelList(folder);
    if (!result.ok()) return result.errors;
    // Errors added here leave result.list set, so the returned lines, not ok(), tell whether the
    // files are there.
    for (size_t i = 0; i < result.list->levels.size(); ++i) {
        const std::string& name = result.list->levels[i];
        std::error_code error;
        // The error_code overload reports a failed lookup as false instead of throwing, so it ends
        // up as an error line, as does a directory with that name.
        if (!std::filesystem::is_regular_file(folder / name, error))
            result.errors.push_back(PrintableText(path.string()) + ": /levels/" + std::to_string(i) + ": \"" + name +
                                    "\" is not a file in the list's folder");
    }
    return result.errors;
}
