/*
 * Translates levels to names and back through one table, so the two directions cannot disagree and
 * a new level needs just one row.
 */
#include "engine/log/LogLevel.h"

namespace engine {

namespace {
struct NamedLevel {
    std::string_view name;
    LogLevel level;
};
constexpr NamedLevel kNames[] = {{"debug", LogLevel::Debug},
                                 {"info", LogLevel::Info},
                                 {"warning", LogLevel::Warning},
                                 {"error", LogLevel::Error},
                                 {"off", LogLevel::Off}};
}  // namespace

std::optional<LogLevel> ParseLogLevel(std::string_view name) {
    // The match is exact and case-sensitive: "warn" or "Warning" finds nothing.
    for (const NamedLevel& n : kNames)
        if (n.name == name) return n.level;
    return std::nullopt;
}

std::string_view LogLevelName(LogLevel level) {
    for (const NamedLevel& n : kNames)
        if (n.level == level) return n.name;
    // Reached only for a value with no row in the table.
    return "unknown";
}

}  // namespace engine
