#pragma once
// Records every line the engine log writes while it lives, for tests:
//   LogCapture capture;  ...;  EXPECT_EQ(capture.Count(LogLevel::Warning), 1);
// Captures may nest; each one sees every line written during its life.
#include <string>
#include <string_view>
#include <vector>

#include "engine/log/LogLevel.h"

namespace engine {

struct LogLine {
    LogLevel level = LogLevel::Info;
    std::string text;
};

class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<LogLine>& lines() const { return lines_; }
    // True when some line holds `text` (a part of the line is enough).
    bool Contains(std::string_view text) const;
    bool Contains(LogLevel level, std::string_view text) const;
    int Count(LogLevel level) const;
    void Clear() { lines_.clear(); }

    // Called by the log's capturing sink.
    static void RecordToAll(LogLevel level, std::string_view text);

private:
    std::vector<LogLine> lines_;
};

}  // namespace engine
