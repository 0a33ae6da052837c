#pragma once
// Reading a whole file through SDL_RWops: the one way the game reads what it ships (the level list, the levels,
// the tuning, the fonts), so that the same code reads a path on disk on desktop and a name inside the package's
// asset folder on Android. A path the file system can see is looked at before it is opened, so that a folder or a
// FIFO standing in a file's place is refused without being opened (opening a FIFO would wait for a writer).
#include <cstddef>
#include <string>

namespace engine::io {

struct FileBytes {
    // Missing: nothing of that name; NotRegular: a folder, a FIFO, a device... (never opened);
    // TooLarge: longer than the cap (not read); Failed: it is there but could not be opened or read.
    enum class Status { Read, Missing, NotRegular, TooLarge, Failed };
    Status status = Status::Missing;
    std::string bytes;   // the whole file when Read; an empty file reads with no bytes
    std::string reason;  // when not Read, why, in words: "No such file or directory", "it is not a regular file", ...
    bool ok() const { return status == Status::Read; }
};

// Reads the whole of `path`, at most `maxBytes` of it.
FileBytes ReadFileBytes(const std::string& path, size_t maxBytes);

}  // namespace engine::io
