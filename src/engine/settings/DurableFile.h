#pragma once
// Small POSIX file operations for data that must survive a crash or a kill at any moment.
// Every failure comes back as a message naming the file and the system's reason.
#include <filesystem>
#include <string>
#include <string_view>

namespace engine::durable {

struct FileResult {
    bool ok = false;
    bool alreadyExists = false;  // the target was there and was left alone
    std::string error;           // empty when ok
};

struct ReadResult {
    // Failed: the file is there but could not be opened or read (permission, I/O error);
    // NotRegular: a folder, a FIFO, a device, ... (nothing is read from it);
    // TooLarge: a regular file longer than the cap (nothing is read from it).
    enum class Status { Read, Missing, Failed, NotRegular, TooLarge };
    Status status = Status::Missing;
    std::string bytes;
    std::string error;  // set unless Read or Missing
};

// Reads a regular file of at most `maxBytes`. The open never blocks (a FIFO is refused, not waited on),
// and a symbolic link is followed to what it names.
ReadResult ReadWholeFile(const std::filesystem::path& path, size_t maxBytes);

// While one lives, every ReadWholeFile fails with `error` as a read error would: the tests' way to show
// what the callers do with a file that is there but cannot be read.
class ScopedReadFailure {
public:
    explicit ScopedReadFailure(int error);
    ~ScopedReadFailure();
    ScopedReadFailure(const ScopedReadFailure&) = delete;
    ScopedReadFailure& operator=(const ScopedReadFailure&) = delete;
};

// Writes `bytes` to `temp` (same folder as `target`), flushes it to disk, renames it over `target`
// and flushes the folder: afterwards `target` holds either its old content or the new one, never a mix.
FileResult ReplaceDurably(const std::filesystem::path& target, const std::filesystem::path& temp,
                          std::string_view bytes);

// Creates `path` with `bytes`; refuses (alreadyExists) rather than overwrite an existing file.
FileResult CreateNewFile(const std::filesystem::path& path, std::string_view bytes);

// Renames `from` to `to`; refuses (alreadyExists) rather than replace an existing `to`.
FileResult RenameWithoutReplacing(const std::filesystem::path& from, const std::filesystem::path& to);

}  // namespace engine::durable
