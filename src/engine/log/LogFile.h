#pragma once
// The log file of a run, in the game's data folder: tileleap.log holds this run, tileleap.previous.log the run
// before. Opening moves the old file to the previous name (replacing the one before it), so two files at most
// are ever kept, and a run's file stops growing at a fixed size with one last line saying so.
#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>

#include <spdlog/sinks/sink.h>

namespace engine {

inline constexpr const char* kLogFileName = "tileleap.log";
inline constexpr const char* kPreviousLogFileName = "tileleap.previous.log";
inline constexpr size_t kMaxLogFileBytes = 16u << 20;

// The sink writing `folder`/tileleap.log, or null with `outError` set when the file cannot be made.
std::shared_ptr<spdlog::sinks::sink> OpenLogFileSink(const std::filesystem::path& folder, std::string& outError,
                                                     size_t maxBytes = kMaxLogFileBytes);

}  // namespace engine
