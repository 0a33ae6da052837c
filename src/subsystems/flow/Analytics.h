#pragma once
// The publisher's analytics, kept on this machine: each progression event becomes one JSON line in a file.
// The single instance exists only when analytics is switched on; nothing is ever sent over a network.
#include <filesystem>
#include <memory>
#include <string>

namespace Korvane {

enum class ProgressionStatus { Undefined = 0, Start = 1, Complete = 2, Fail = 3 };

const char* ProgressionStatusName(ProgressionStatus status);

class Analytics {
public:
    // The instance, or null when analytics is off.
    static Analytics* Instance() { return instance_.get(); }
    // Switches analytics on, appending to `file` (its folder must exist).
    static Analytics* Create(std::filesystem::path file);
    static void Shutdown() { instance_.reset(); }

    // One line: {"status":"Start","name":"Level 000","score":0,"time":"2026-12-23T08:30:00Z"}.
    void TrackProgressionEvent(ProgressionStatus status, const std::string& progression, int score);

    const std::filesystem::path& file() const { return file_; }

private:
    explicit Analytics(std::filesystem::path file) : file_(std::move(file)) {}
    static inline std::unique_ptr<Analytics> instance_;
    std::filesystem::path file_;
    bool reportedFailure_ = false;
    bool checkedEnding_ = false;  // whether the file's last line was checked for its end this run
};

}  // namespace Korvane
