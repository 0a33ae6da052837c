#pragma once
// Reading the tuning file (assets/tuning.json, see Tuning.h) into the tuning record. Every problem is one line
// "FILE: PATH: reason", as for level files: a key the record does not have, a value of the wrong type or out of its
// range, a file that is not JSON or cannot be read. A key left out keeps its built-in value, and so does every value
// in error: the record read is always whole and playable.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "game/tuning/Tuning.h"

// The tuning file is small; anything bigger is refused before parsing.
inline constexpr std::uintmax_t kMaxTuningFileBytes = 1u << 20;

struct TuningLoadResult {
    Tuning tuning;
    std::vector<std::string> errors;
    bool missing = false;  // there is no such file (errors says so in one line)
    bool ok() const { return errors.empty(); }
};

// `fileName` is only used in the error lines.
TuningLoadResult ParseTuningFile(std::string_view text, std::string_view fileName);
TuningLoadResult LoadTuningFile(const std::filesystem::path& path);

// Whether `validate` reads a file as the tuning file rather than as a level: by its name, tuning.json.
bool IsTuningFileName(const std::filesystem::path& path);

// The game's tuning: AssetsFolder()/tuning.json, read at the first call and kept for the run (read again only when
// the assets folder changes). A player expects the game to start: a missing file is one warning and the built-in
// tuning; each error is logged and its value keeps the built-in one.
const Tuning& GameTuning();
