/*
 * Keeps a list of the live captures and copies each logged line into all of them. Construction,
 * destruction and RecordToAll take the same mutex, so a capture cannot vanish while a line is
 * being handed out; the reading methods take no lock and belong after the logging they check.
 */
#include "engine/log/LogCapture.h"

#include <algorithm>
#include <mutex>

namespace engine {

namespace {
// Built on first use, inside the first capture's constructor if need be, so even a static capture
// is destroyed before it.
std::mutex& CapturesMutex() {
    static std::mutex mutex;
    return mutex;
}
std::vector<LogCapture*>& LiveCaptures() {
    static std::vector<LogCapture*> captures;
    return captures;
}
}  // namespace

LogCapture::LogCapture() {
    std::lock_guard lock(CapturesMutex());
    LiveCaptures().push_back(this);
}

LogCapture::~LogCapture() {
    std::lock_guard lock(CapturesMutex());
    std::erase(LiveCaptures(), this);
}

bool LogCapture::Contains(std::string_view text) const {
    // An empty text matches any line, so this is then true once anything was recorded.
    return std::any_of(lines_.begin(), lines_.end(),
                       [&](const LogLine& line) { return line.text.find(text) != std::string::npos; });
}

bool LogCapture::Contains(LogLevel level, std::string_view text) const {
    return std::any_of(lines_.begin(), lines_.end(), [&](const LogLine& line) {
        return line.level == level && line.text.find(text) != std::string::npos;
    });
}

int LogCapture::Count(LogLevel level) const {
    return static_cast<int>(
        std::count_if(lines_.begin(), lines_.end(), [&](const LogLine& line) { return line.level == level; }));
}

void LogCapture::RecordToAll(LogLevel level, std::string_view text) {
    std::lock_guard lock(CapturesMutex());
    for (LogCapture* capture : LiveCaptures()) capture->lines_.push_back({level, std::string(text)});
}

}  // namespace engine
