#pragma once
// The engine log's levels and their names on the command line ("--log-level").
#include <optional>
#include <string_view>

namespace engine {

enum class LogLevel { Debug, Info, Warning, Error, Off };

// "debug", "info", "warning", "error" or "off"; nothing for any other name.
std::optional<LogLevel> ParseLogLevel(std::string_view name);
std::string_view LogLevelName(LogLevel level);

}  // namespace engine
