#include "subsystems/flow/Analytics.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <ctime>
#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/log/Log.h"

namespace Korvane {

const char* ProgressionStatusName(ProgressionStatus status) {
    switch (status) {
        case ProgressionStatus::Start: return "Start";
        case ProgressionStatus::Complete: return "Complete";
        case ProgressionStatus::Fail: return "Fail";
        case ProgressionStatus::Undefined: break;
    }
    return "Undefined";
}

Analytics* Analytics::Create(std::filesystem::path file) {
    instance_.reset(new Analytics(std::move(file)));
    return instance_.get();
}

namespace {
std::string UtcNow() {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc);
    return text;
}
// Reads only the last byte, whatever the file's size.
bool EndsWithNewlineOrIsEmpty(const std::filesystem::path& file) {
    const int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return true;
    struct stat info {};
    char last = '\n';
    if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_size > 0 &&
        ::pread(fd, &last, 1, info.st_size - 1) != 1)
        last = '\n';
    ::close(fd);
    return last == '\n';
}

}  // namespace

void Analytics::TrackProgressionEvent(ProgressionStatus status, const std::string& progression, int score) {
    const nlohmann::json line = {
        {"status", ProgressionStatusName(status)}, {"name", progression}, {"score", score}, {"time", UtcNow()}};
    std::ofstream out(file_, std::ios::app);
    // A run killed in the middle of a line leaves it without its end: start this record on a line of its own.
    if (!checkedEnding_) {
        checkedEnding_ = true;
        if (!EndsWithNewlineOrIsEmpty(file_)) out << '\n';
    }
    out << line.dump() << '\n';
    out.flush();
    if (!out && !reportedFailure_) {
        // Reports are a side channel: say so once and let the game go on.
        reportedFailure_ = true;
        engine::Log::Error("analytics: cannot write {}", file_.string());
    }
}

}  // namespace Korvane
