#pragma once
// Reading the game's data files (the level list, the level files): regular files only, never more than a cap, and
// an open that never waits (a FIFO in place of a file is refused at once, not read).
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

// The file's bytes; or nothing, with `outReason` saying why in the form the error lines use
// ("cannot read the file: ...", "the file is larger than N bytes", "not a regular file ...").
std::optional<std::string> ReadDataFileText(const std::filesystem::path& path, size_t maxBytes,
                                            std::string& outReason);
