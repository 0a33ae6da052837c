#pragma once
// Reading the game's data files (the level list, the level files, the tuning) through the engine's file reader, so
// that they are read alike from a folder on disk and from a phone's package: regular files only, never more than
// a cap, and a FIFO in place of a file is refused at once, not opened.
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

struct DataFileText {
    std::optional<std::string> text;  // the file's bytes, when read
    // Otherwise why, in the form the error lines use ("cannot read the file: ...", "the file is larger than N bytes").
    std::string reason;
    bool missing = false;  // nothing of that name is there
};

DataFileText ReadDataFileText(const std::filesystem::path& path, size_t maxBytes);
