/*
 * Reads whole files up to a size limit and writes files so that a finished write survives a crash.
 * Writers flush the file's bytes before its folder, because a new name or a rename is recorded in
 * the folder and needs its own flush. Results carry a message built from errno, which is why errno
 * is saved before calls that could change it. Shared state is limited to one variable that makes
 * reads fail on demand.
 */
#include "engine/settings/DurableFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace engine::durable {

namespace {

// While not zero, ReadWholeFile fails with this errno value instead of reading. It is a plain
// global, so it affects the whole process.
int gReadFailure = 0;  // see ScopedReadFailure

std::string Failure(std::string_view what, const std::filesystem::path& path, int error) {
    return std::string(what) + " '" + path.string() + "': " + std::strerror(error);
}

// "'PATH' what"; built by appending (GCC 12 warns wrongly about `"'" + path + ...`).
std::string Named(const std::filesystem::path& path, std::string_view what) {
    std::string message = "'";
    message += path.string();
    message += "' ";
    message += what;
    return message;
}

// The three helpers fill FileResult in order: success, name already taken, message.
FileResult Ok() { return {true, false, {}}; }
FileResult Taken(const std::filesystem::path& path) {
    std::string message = "'";
    message += path.string();
    message += "' already exists";
    return {false, true, std::move(message)};
}
FileResult Failed(std::string message) { return {false, false, std::move(message)}; }

// write() may accept only part of the data, so the loop goes on from where it stopped: if 4096 of
// 10000 bytes are taken, the next call offers 5904. A signal before anything was written just
// repeats the call. On false, errno still holds the cause for the caller.
bool WriteAll(int fd, std::string_view bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        done += static_cast<size_t>(n);
    }
    return true;
}

// Makes a rename or a new name in `folder` durable.
FileResult SyncFolder(const std::filesystem::path& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return Failed(Failure("cannot open folder", folder, errno));
    // Some file systems cannot flush a folder; their renames are as durable as they get.
    const bool synced = ::fsync(fd) == 0 || errno == EINVAL;
    // Saved because close() may overwrite errno before the message is built.
    const int error = errno;
    ::close(fd);
    if (!synced) return Failed(Failure("cannot flush folder", folder, error));
    return Ok();
}

std::filesystem::path FolderOf(const std::filesystem::path& path) {
    // A bare name such as "save.dat" has an empty parent, which open() would reject; its folder is
    // the current one.
    return path.has_parent_path() ? path.parent_path() : std::filesystem::path(".");
}

// Writes and flushes an open file, then closes it; returns the failure text, empty when fine.
std::string WriteFlushClose(int fd, const std::filesystem::path& path, std::string_view bytes) {
    // The first error is the one reported, and the descriptor is closed on each path. A failed
    // close counts too, since some file systems report write errors only then.
    std::string error;
    if (!WriteAll(fd, bytes)) {
        error = Failure("cannot write", path, errno);
    } else if (::fsync(fd) != 0) {
        error = Failure("cannot flush", path, errno);
    }
    if (::close(fd) != 0 && error.empty()) error = Failure("cannot close", path, errno);
    return error;
}

}  // namespace

ReadResult ReadWholeFile(const std::filesystem::path& path, size_t maxBytes) {
    ReadResult result;
    // Drops the bytes gathered so far, so a failed read does not pass for a short file.
    auto fail = [&](ReadResult::Status status, std::string error) {
        result.status = status;
        result.error = std::move(error);
        result.bytes.clear();
        return result;
    };
    // O_NONBLOCK: opening a FIFO for reading would otherwise wait for a writer for ever.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        // A missing file is not reported as a failure: the result goes back as constructed,
        // without an error text.
        if (errno == ENOENT) return result;
        return fail(ReadResult::Status::Failed, Failure("cannot open", path, errno));
    }
    struct stat info {};
    // Asks about the open descriptor, not the path, so the checks and the read concern the same
    // file even if the name is replaced meanwhile.
    if (::fstat(fd, &info) != 0) {
        const int error = errno;
        ::close(fd);
        return fail(ReadResult::Status::Failed, Failure("cannot read", path, error));
    }
    // Opening a folder, FIFO or device for reading can succeed, so the type is checked before the
    // first read.
    if (!S_ISREG(info.st_mode)) {
        ::close(fd);
        return fail(ReadResult::Status::NotRegular, Named(path, "is not a regular file"));
    }
    // Refuses early, before reading. The limit itself is allowed: with maxBytes 100, a file of 100
    // bytes passes and one of 101 does not.
    if (static_cast<uintmax_t>(info.st_size) > maxBytes) {
        ::close(fd);
        return fail(ReadResult::Status::TooLarge, Named(path, "is larger than " + std::to_string(maxBytes) + " bytes"));
    }
    char chunk[4096];
    for (;;) {
        // The comma expression sets errno and yields -1, so a simulated failure takes the same
        // path as a real one.
        const ssize_t n = gReadFailure != 0 ? (errno = gReadFailure, -1) : ::read(fd, chunk, sizeof chunk);
        if (n == 0) break;
        if (n < 0) {
            if (errno == EINTR) continue;
            const int error = errno;
            ::close(fd);
            return fail(ReadResult::Status::Failed, Failure("cannot read", path, error));
        }
        // The size is checked after each chunk, so the buffer passes the limit by at most 4096
        // bytes before the read is given up.
        result.bytes.append(chunk, static_cast<size_t>(n));
        // The file grew while it was read.
        if (result.bytes.size() > maxBytes) {
            ::close(fd);
            return fail(ReadResult::Status::TooLarge,
                        Named(path, "is larger than " + std::to_string(maxBytes) + " bytes"));
        }
    }
    ::close(fd);
    result.status = ReadResult::Status::Read;
    return result;
}

ScopedReadFailure::ScopedReadFailure(int error) { gReadFailure = error; }
// Resets to zero, not to an earlier value, so these objects are not meant to be nested.
ScopedReadFailure::~ScopedReadFailure() { gReadFailure = 0; }

// Readers of `target` see either the old contents or the complete new ones, because rename swaps
// the name in one step. `temp` must be on the same file system, or the rename fails.
FileResult ReplaceDurably(const std::filesystem::path& target, const std::filesystem::path& temp,
                          std::string_view bytes) {
    // O_TRUNC: a temp file left by a killed run is simply reused.
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return Failed(Failure("cannot create", temp, errno));
    // The flush has to finish before the rename; otherwise a crash could leave the new name on a
    // file whose data never reached the disk.
    std::string error = WriteFlushClose(fd, temp, bytes);
    if (error.empty() && std::rename(temp.c_str(), target.c_str()) != 0) {
        error = Failure("cannot rename onto", target, errno);
    }
    if (!error.empty()) {
        ::unlink(temp.c_str());
        return Failed(std::move(error));
    }
    // If this flush fails, the result is a failure although `target` already has the new contents;
    // only their durability is unconfirmed.
    return SyncFolder(FolderOf(target));
}

FileResult CreateNewFile(const std::filesystem::path& path, std::string_view bytes) {
    // O_EXCL makes the existence check and the creation one step, so of two callers only one gets
    // the file.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) {
        if (errno == EEXIST) return Taken(path);
        return Failed(Failure("cannot create", path, errno));
    }
    // Removing the file after a failed write cannot hit an older one, since O_EXCL proved that
    // this call created it. It also frees the name for another try.
    std::string error = WriteFlushClose(fd, path, bytes);
    if (!error.empty()) {
        ::unlink(path.c_str());
        return Failed(std::move(error));
    }
    return SyncFolder(FolderOf(path));
}

FileResult RenameWithoutReplacing(const std::filesystem::path& from, const std::filesystem::path& to) {
    // RENAME_NOREPLACE makes the kernel refuse an existing destination as part of the rename
    // itself.
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) != 0) {
        const int error = errno;
        if (error == EEXIST) return Taken(to);
        // EINVAL can mean that the file system lacks this flag, and ENOSYS that the kernel lacks
        // the call. Only these two go on to the fallback.
        if (error != EINVAL && error != ENOSYS) return Failed(Failure("cannot rename", from, error));
        // The file system cannot refuse to replace; check first (a race here is harmless for one game).
        std::error_code ec;
        // The overload with an error code does not throw; if the check itself fails it returns
        // false and the rename is tried.
        if (std::filesystem::exists(to, ec)) return Taken(to);
        if (std::rename(from.c_str(), to.c_str()) != 0) return Failed(Failure("cannot rename", from, errno));
    }
    return SyncFolder(FolderOf(to));
}

}  // namespace engine::durable
