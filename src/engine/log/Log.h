#pragma once
// The engine log, over spdlog: Log::Info("racer {} landed", name). Lines go to stderr (so that
// stdout stays free for machine-readable output), to any live LogCapture and, once OpenFile was
// called, to the run's log file (see LogFile.h), which records information lines and up whatever
// the terminal shows. A call that no one records returns before formatting anything.
#include <fmt/format.h>

#include <filesystem>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "engine/log/LogLevel.h"

namespace engine {

class Log {
public:
    template <typename... Args>
    static void Debug(fmt::format_string<Args...> format, Args&&... args) {
        Format(LogLevel::Debug, format, std::forward<Args>(args)...);
    }
    template <typename... Args>
    static void Info(fmt::format_string<Args...> format, Args&&... args) {
        Format(LogLevel::Info, format, std::forward<Args>(args)...);
    }
    template <typename... Args>
    static void Warning(fmt::format_string<Args...> format, Args&&... args) {
        Format(LogLevel::Warning, format, std::forward<Args>(args)...);
    }
    template <typename... Args>
    static void Error(fmt::format_string<Args...> format, Args&&... args) {
        Format(LogLevel::Error, format, std::forward<Args>(args)...);
    }

    // A text that is not a format string (it may hold braces), written as it is.
    static void Write(LogLevel level, std::string_view text);

    static bool Enabled(LogLevel level);
    // The terminal's level (the level of the whole log while no file is open).
    static LogLevel level();
    static void SetLevel(LogLevel level);
    // Starts the run's log file in `folder`; the message to show when it cannot be made.
    [[nodiscard]] static std::optional<std::string> OpenFile(const std::filesystem::path& folder);
    static void CloseFile();
    // Sets the level from its name; on an unknown name keeps the level and returns the message to show.
    [[nodiscard]] static std::optional<std::string> SetLevelByName(std::string_view name);

private:
    template <typename... Args>
    static void Format(LogLevel level, fmt::format_string<Args...> format, Args&&... args) {
        if (!Enabled(level)) return;
        // The inline buffer keeps ordinary lines off the heap.
        fmt::memory_buffer buffer;
        fmt::format_to(std::back_inserter(buffer), format, std::forward<Args>(args)...);
        Write(level, std::string_view(buffer.data(), buffer.size()));
    }
};

}  // namespace engine
