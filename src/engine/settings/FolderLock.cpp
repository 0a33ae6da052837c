/*
 * Turns a folder path into a shared hold on that folder, counted per process. Construction opens
 * the folder, identifies it by device and inode, and either joins the entry already in the
 * process-wide map or takes the flock and adds one. Moves hand the entry's address on, and Release
 * counts it down until the last user closes the descriptor. The map is touched only under its
 * mutex.
 */
#include "engine/settings/FolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <map>
#include <mutex>
#include <utility>

namespace engine {

namespace {

// One open, locked folder per (device, inode) in this process, shared by every FolderLock on it.
struct HeldFolder {
    int fd = -1;
    int users = 0;
};

using FolderId = std::pair<dev_t, ino_t>;

std::mutex& HeldMutex() {
    static std::mutex mutex;
    return mutex;
}
std::map<FolderId, HeldFolder>& Held() {
    static std::map<FolderId, HeldFolder> held;
    return held;
}

}  // namespace

FolderLock::FolderLock(const std::filesystem::path& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        error_ = "cannot open the folder '" + folder.string() + "': " + std::strerror(errno);
        return;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        error_ = "cannot read the folder '" + folder.string() + "': " + std::strerror(errno);
        ::close(fd);
        return;
    }
    std::lock_guard lock(HeldMutex());
    auto found = Held().find({info.st_dev, info.st_ino});
    // The map is asked before flock because a second open of the folder is a separate lock owner,
    // even in one process: LOCK_NB would refuse it. Closing the spare descriptor leaves the first
    // one's lock in place.
    if (found != Held().end()) {
        ::close(fd);
        ++found->second.users;
        key_ = &found->second;
        return;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        // close may overwrite errno, so it is saved before the descriptor goes.
        const int error = errno;
        ::close(fd);
        heldElsewhere_ = error == EWOULDBLOCK;
        error_ = heldElsewhere_ ? "another running game is using the folder '" + folder.string() + "'"
                                : "cannot lock the folder '" + folder.string() + "': " + std::strerror(error);
        return;
    }
    auto [entry, added] = Held().emplace(FolderId{info.st_dev, info.st_ino}, HeldFolder{fd, 1});
    (void)added;
    // A map entry keeps its address while others come and go, so the pointer can serve as the key
    // until Release erases the entry.
    key_ = &entry->second;
}

FolderLock::~FolderLock() { Release(); }

FolderLock::FolderLock(FolderLock&& other) noexcept
    : key_(std::exchange(other.key_, nullptr)),
      error_(std::move(other.error_)),
      heldElsewhere_(other.heldElsewhere_) {}

FolderLock& FolderLock::operator=(FolderLock&& other) noexcept {
    if (this != &other) {
        Release();
        key_ = std::exchange(other.key_, nullptr);
        error_ = std::move(other.error_);
        heldElsewhere_ = other.heldElsewhere_;
    }
    return *this;
}

void FolderLock::Release() {
    if (!key_) return;
    std::lock_guard lock(HeldMutex());
    for (auto it = Held().begin(); it != Held().end(); ++it) {
        if (&it->second != key_) continue;
        if (--it->second.users == 0) {
            ::close(it->second.fd);  // closing the last descriptor lets go of the flock
            Held().erase(it);
        }
        break;
    }
    key_ = nullptr;
}

}  // namespace engine
