/*
 * Puts Log's static calls on one spdlog logger, built on first use, that feeds the terminal, the
 * live captures and, while one is open, the log file. A line must pass the logger's level and then
 * the level of each sink. While a file is open the logger may be set lower than the terminal, so
 * the terminal's own level is then kept on the console sink. OpenFile and CloseFile therefore read
 * level() before they change the file pointer and hand the result to SetLevel afterwards.
 */
#include "engine/log/Log.h"

#include <spdlog/sinks/base_sink.h>
#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <memory>
#include <mutex>

#include "engine/log/LogCapture.h"
#include "engine/log/LogFile.h"

namespace engine {

namespace {

spdlog::level::level_enum ToSpdlog(LogLevel level) {
    switch (level) {
        case LogLevel::Debug: return spdlog::level::debug;
        case LogLevel::Info: return spdlog::level::info;
        case LogLevel::Warning: return spdlog::level::warn;
        case LogLevel::Error: return spdlog::level::err;
        case LogLevel::Off: return spdlog::level::off;
    }
    return spdlog::level::info;
}

// Not an exact inverse of ToSpdlog: trace folds into Debug and critical into Error.
LogLevel FromSpdlog(spdlog::level::level_enum level) {
    switch (level) {
        case spdlog::level::trace:
        case spdlog::level::debug: return LogLevel::Debug;
        case spdlog::level::info: return LogLevel::Info;
        case spdlog::level::warn: return LogLevel::Warning;
        case spdlog::level::err:
        case spdlog::level::critical: return LogLevel::Error;
        default: return LogLevel::Off;
    }
}

// Hands each line to the live captures; costs one locked check when none is alive.
class CaptureSink final : public spdlog::sinks::base_sink<std::mutex> {
protected:
    void sink_it_(const spdlog::details::log_msg& message) override {
        LogCapture::RecordToAll(FromSpdlog(message.level),
                                std::string_view(message.payload.data(), message.payload.size()));
    }
    void flush_() override {}
};

// The terminal's sink, and the run's log file once one is open; the logger passes what either wants.
struct Sinks {
    std::shared_ptr<spdlog::sinks::sink> console;
    std::shared_ptr<spdlog::sinks::sink> file;
};

Sinks& TheSinks() {
    static Sinks sinks;
    return sinks;
}

// What the log file records: the engine log's own levels, and debug lines too when the terminal shows them.
spdlog::level::level_enum FileLevel(spdlog::level::level_enum console) { return std::min(console, spdlog::level::info); }

spdlog::logger& Logger() {
    static spdlog::logger* logger = [] {
        auto console = std::make_shared<spdlog::sinks::stderr_color_sink_mt>();
        console->set_pattern("[%H:%M:%S.%e] [%^%l%$] %v");
        TheSinks().console = console;
        auto made = std::make_shared<spdlog::logger>(
            "tileleap", spdlog::sinks_init_list{console, std::make_shared<CaptureSink>()});
        // Keep a level set through spdlog before the first engine line (info unless changed).
        made->set_level(spdlog::get_level());
        // A warning or error flushes all sinks; lesser lines may wait in the file's buffer until
        // then or until CloseFile.
        made->flush_on(spdlog::level::warn);
        // As the default logger, stray spdlog calls share the level, the console and the captures.
        spdlog::set_default_logger(made);
        // spdlog's registry, which took the logger as its default, owns it; the raw pointer relies
        // on it staying registered.
        return made.get();
    }();
    return *logger;
}

}  // namespace

void Log::Write(LogLevel level, std::string_view text) {
    // spdlog ranks off above all other levels, so a line logged at it would pass the filters.
    if (level == LogLevel::Off) return;
    Logger().log(ToSpdlog(level), spdlog::string_view_t(text.data(), text.size()));
}

bool Log::Enabled(LogLevel level) { return level != LogLevel::Off && Logger().should_log(ToSpdlog(level)); }

LogLevel Log::level() {
    spdlog::logger& logger = Logger();
    // Without a file the answer comes from the logger, as the console sink holds no chosen level
    // until SetLevel first runs.
    return TheSinks().file ? FromSpdlog(TheSinks().console->level()) : FromSpdlog(logger.level());
}

// With a file open, Error gives console error, file info and logger info, while Debug gives debug
// to all three. Captures have no level of their own, so they then also get info lines the terminal
// hides.
void Log::SetLevel(LogLevel level) {
    spdlog::logger& logger = Logger();
    const spdlog::level::level_enum console = ToSpdlog(level);
    Sinks& sinks = TheSinks();
    sinks.console->set_level(console);
    if (!sinks.file) {
        logger.set_level(console);
        return;
    }
    sinks.file->set_level(FileLevel(console));
    logger.set_level(std::min(console, FileLevel(console)));
}

std::optional<std::string> Log::OpenFile(const std::filesystem::path& folder) {
    spdlog::logger& logger = Logger();
    // The old file must be closed before OpenLogFileSink renames it. If opening then fails, the
    // log goes on without a file.
    CloseFile();
    std::string error;
    std::shared_ptr<spdlog::sinks::sink> file = OpenLogFileSink(folder, error);
    if (!file) return error;
    file->set_pattern("[%Y-%m-%d %H:%M:%S.%e] [%l] %v");
    const LogLevel console = level();
    TheSinks().file = file;
    logger.sinks().push_back(file);
    SetLevel(console);
    return std::nullopt;
}

void Log::CloseFile() {
    spdlog::logger& logger = Logger();
    Sinks& sinks = TheSinks();
    if (!sinks.file) return;
    const LogLevel console = level();
    logger.flush();
    // Erased before the reset, since the search compares with sinks.file. Dropping the last
    // reference destroys the sink, which closes the file.
    std::erase(logger.sinks(), sinks.file);
    sinks.file.reset();
    SetLevel(console);
}

std::optional<std::string> Log::SetLevelByName(std::string_view name) {
    const std::optional<LogLevel> parsed = ParseLogLevel(name);
    if (!parsed) {
        return "unknown log level '" + std::string(name) + "' (expected debug, info, warning, error or off)";
    }
    SetLevel(*parsed);
    return std::nullopt;
}

}  // namespace engine
