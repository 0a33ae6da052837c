#pragma once
// An advisory lock on a data folder, so that two running games never write one folder's files at once.
// The lock is the kernel's flock on the folder itself: no lock file is left behind, and a killed process
// lets go of it at once. Within one process the folder counts as held once it is held: a second lock on
// it shares the first.
#include <filesystem>
#include <string>

namespace engine {

class FolderLock {
public:
    FolderLock() = default;
    // Tries to take the lock; held() says whether it was got, error() why not.
    explicit FolderLock(const std::filesystem::path& folder);
    ~FolderLock();
    FolderLock(FolderLock&& other) noexcept;
    FolderLock& operator=(FolderLock&& other) noexcept;
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    bool held() const { return key_ != nullptr; }
    // Set when the lock was not got: another process holds it, or the folder cannot be opened.
    const std::string& error() const { return error_; }
    bool heldElsewhere() const { return heldElsewhere_; }

private:
    void Release();

    const void* key_ = nullptr;  // this process's entry for the folder
    std::string error_;
    bool heldElsewhere_ = false;
};

}  // namespace engine
